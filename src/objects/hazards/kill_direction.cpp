/*
 * Turns contact normals into the killer's local axes and judges the side by the sign along one
 * axis; a single matching contact is enough.
 */
#include "objects/hazards/kill_direction.h"

#include "engine/physics/collision.h"
#include "engine/scene/transform.h"

namespace Vantoro::Objects {

namespace {
// A touch from above has a normal pointing down, so (0, -1, 0) is Top. There is no threshold: a
// slanted (0.9, -0.1, 0) passes as both Left and Top.
bool FromSide(KillDirection direction, Engine::Vec3 localNormal) {
    switch (direction) {
        case KillDirection::All: return true;
        case KillDirection::Top: return localNormal.y < 0.0f;
        case KillDirection::Bot: return localNormal.y > 0.0f;
        case KillDirection::Left: return localNormal.x > 0.0f;
        case KillDirection::Right: return localNormal.x < 0.0f;
    }
    return false;
}
}  // namespace

bool KillDirectionTest::Counts(KillDirection direction, const Engine::Collision& collision, const Engine::Transform& killer) {
    if (direction == KillDirection::All) return true;
    for (const auto& contact : collision.contacts())
        if (FromSide(direction, killer.InverseTransformDirection(contact.normal))) return true;
    return false;
}

}  // namespace Vantoro::Objects
