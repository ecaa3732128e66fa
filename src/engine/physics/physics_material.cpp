/*
 * Blends two colliders' friction or bounciness into the one value a contact uses, after picking
 * which of their two combine modes applies.
 */
#include "engine/physics/physics_material.h"

#include <algorithm>

namespace Vantoro::Engine {

float PhysicsMaterial::Combine(float a, float b, PhysicsMaterialCombine modeA, PhysicsMaterialCombine modeB) {
    // The enum's numeric order is the priority, so renumbering it changes results: Minimum against
    // Multiply multiplies, and 0.5 with 0.4 gives 0.2.
    switch (std::max(modeA, modeB)) {
        case PhysicsMaterialCombine::Minimum: return std::min(a, b);
        case PhysicsMaterialCombine::Multiply: return a * b;
        case PhysicsMaterialCombine::Maximum: return std::max(a, b);
        case PhysicsMaterialCombine::Average: break;
    }
    return 0.5f * (a + b);
}

float PhysicsMaterial::CombinedFriction(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return Combine(a.dynamicFriction, b.dynamicFriction, a.frictionCombine, b.frictionCombine);
}

float PhysicsMaterial::CombinedBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return Combine(a.bounciness, b.bounciness, a.bounceCombine, b.bounceCombine);
}

}  // namespace Vantoro::Engine
