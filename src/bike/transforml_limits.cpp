/*
 * Collects bodies once in `Start`, then strips their x velocity in every fixed step in which this
 * object is at or past a bound. The position tested is this object's own, even when the bodies
 * belong to its children.
 */
#include "bike/transforml_limits.h"

#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;

void TransformlLimits::DeclareFields(FieldList<TransformlLimits>& f) {
    f.Group("limits", &TransformlLimits::limits, "Depth bounds of the play plane", [](FieldList<LimitVector>& g) {
        g.Field("maxX", &LimitVector::maxX, "Upper depth bound");
        g.Field("minX", &LimitVector::minX, "Lower depth bound");
    });
    f.Field("limitChildren", &TransformlLimits::limitChildren, "Hold the bodies of the direct children instead of its own");
}

void TransformlLimits::Start() {
    rigids.clear();
    if (limitChildren) {
        // Only direct children present now are listed; one added later is not held.
        for (Transform* child : transform().children())
            if (auto* body = child->sceneObject().GetComponent<Rigidbody>()) rigids.emplace_back(body);
    } else if (auto* own = GetComponent<Rigidbody>()) {
        rigids.emplace_back(own);
    } else {
        Log::Error("TransformlLimits::Start", "No rigidbodies found!");
    }
}

void TransformlLimits::FixedUpdate() {
    if (rigids.empty()) return;
    const float x = transform().position().x;
    // The bounds themselves count as outside, so with both left at 0 the test holds for every
    // finite x and depth velocity is removed in each step.
    if (!(x >= limits.maxX || x <= limits.minX)) return;
    for (const auto& ref : rigids) {
        Rigidbody* body = ref.get();
        if (!body || body->isKinematic()) continue;
        Vec3 v = body->velocity();
        v.x = 0.0f;
        body->SetVelocity(v);
    }
}

}  // namespace Vantoro::Gameplay::Bike
