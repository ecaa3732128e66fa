#pragma once
#include "engine/math/math_types.h"

namespace Vantoro::Engine {

class Collider;

// One point of a contact, seen from the collider that receives the callback: `normal` points from
// the other collider towards this one.
struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace Vantoro::Engine
