/*
 * Redraws a unit from its handle's local position: the direction gives one turn for the named
 * parts, the distance gives a rail its stretch or an arm's handle its correction. Awake has to
 * measure baseDist before the handle is moved, because Rebuild compares against it.
 */
#include "objects/movers/handle_geometry.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/rotation.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "objects/movers/unit_angles.h"

namespace Vantoro::Objects {
namespace {
constexpr float SHORTEST = 0.00001f;
// An arm's handle already this close to the arm's length stays where it is, so a stored end angle
// reads back bit for bit rather than drifting by a rounding on every load.
constexpr float LENGTH_TOLERANCE = 0.0001f;
}

void HandleGeometry::DeclareFields(Engine::FieldList<HandleGeometry>& f) {
    f.Choice("style", &HandleGeometry::style, {{"Rail", Style::Rail}, {"Arm", Style::Arm}},
             "Rail: stretches to the handle (movers); Arm: keeps its length (rotators)");
}

void HandleGeometry::Awake() {
    if (Engine::Transform* top = Part("LiftTubeTop")) {
        const float length = glm::length(top->localPosition());
        // Keeps baseDist off zero, since a rail's scale divides by it; a handle at the unit's own
        // position leaves the default of 1.
        if (length > SHORTEST) baseDist = length;
    }
}

Engine::Transform* HandleGeometry::Part(const char* name) const { return transform().FindDescendant(name); }

void HandleGeometry::Rebuild() {
    Engine::Transform* top = Part("LiftTubeTop");
    if (!top) return;
    Engine::Vec3 local = top->localPosition();
    const float length = glm::length(local);
    if (style == Style::Arm && length > SHORTEST && std::fabs(length - baseDist) > LENGTH_TOLERANCE) {
        // With baseDist 2 and the handle at (0, 3, 4), the length is 5, the factor 0.4 and the
        // handle lands at (0, 1.2, 1.6).
        local *= baseDist / length;
        top->SetLocalPosition(local);
    }
    const Engine::Quat turn = Engine::QuatFromEuler({UnitAngles::UprightTowards(local.y, local.z), 0.0f, 0.0f});
    for (const char* name : {"LiftTubeTop", "LiftTubeBottom", "LiftTube", "Lift"}) {
        Engine::Transform* part = Part(name);
        if (!part) continue;
        // A rail's turn is set in world space, an arm's relative to its parent.
        if (style == Style::Rail) part->SetRotation(turn);
        else part->SetLocalRotation(turn);
    }
    // A rail drawn 2 long with its handle at 5 gets a scale of 2.5.
    if (style == Style::Rail)
        if (Engine::Transform* rail = Part("LiftTube")) rail->SetLocalScale({1.0f, length / baseDist, 1.0f});
}

}  // namespace Vantoro::Objects
