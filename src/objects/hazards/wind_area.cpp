/*
 * Keeps a list of the colliders inside the volume and pushes their bodies from it every physics
 * step. The trigger callbacks maintain the list even while PlayStateCheck holds the wind back, so
 * the push resumes with whoever is inside.
 */
#include "objects/hazards/wind_area.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "objects/hazards/play_state_check.h"
#include "objects/level_object_settings_fan_area.h"

namespace Vantoro::Objects {

void WindArea::DeclareFields(Engine::FieldList<WindArea>& f) {
    f.Include(&HazardVolume::DeclareFields);
    f.Field("force", &WindArea::force, "Velocity change per physics step when the area belongs to no fan");
}

void WindArea::Awake() {
    // Searches this object first, then its ancestors, and stops at the nearest fan settings.
    for (Engine::Transform* t = &transform(); t && !fan_; t = t->parent())
        fan_ = t->sceneObject().GetComponent<LevelObjectSettingsFanArea>();
}

float WindArea::EffectiveForce() const {
    const auto* fan = fan_.get();
    return fan ? fan->force : force;
}

void WindArea::OnTriggerEnter(Engine::Collider& other) {
    if (!other.attachedRigidbody()) return;
    if (std::find(affectedColliders.begin(), affectedColliders.end(), &other) != affectedColliders.end()) return;
    affectedColliders.emplace_back(&other);
}

void WindArea::OnTriggerExit(Engine::Collider& other) {
    std::erase_if(affectedColliders, [&other](const auto& ref) { return ref.get() == &other; });
}

// Also covers colliders that are gone, switched off or turned kinematic without an OnTriggerExit.
// One dropped for this returns only through OnTriggerEnter.
bool WindArea::StillBlown(const Engine::Collider* collider) const {
    if (!collider || !collider->enabled() || !collider->sceneObject().activeInHierarchy()) return false;
    const auto* body = collider->attachedRigidbody();
    return body && !body->isKinematic();
}

void WindArea::FixedUpdate() {
    if (affectedColliders.empty() || !PlayStateCheck::Passes()) return;
    affectedRigidbodies.clear();
    // Has to come before the loop below, which uses each collider and its body without a null
    // check.
    std::erase_if(affectedColliders, [this](const auto& ref) { return !StillBlown(ref.get()); });
    const Engine::Vec3 push = transform().up() * EffectiveForce();
    for (const auto& ref : affectedColliders) {
        Engine::Rigidbody* body = ref->attachedRigidbody();
        // A body with three colliders inside is met three times but pushed once.
        if (std::find(affectedRigidbodies.begin(), affectedRigidbodies.end(), body) != affectedRigidbodies.end()) continue;
        affectedRigidbodies.emplace_back(body);
        body->AddForce(push, Engine::ForceMode::VelocityChange);
    }
}

}  // namespace Vantoro::Objects
