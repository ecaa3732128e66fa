#pragma once
#include "engine/math/math_types.h"
#include "engine/physics/collider.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {

class Collider;
class Rigidbody;
class Transform;

// One hit of a ray or sphere cast. The collider is held by handle, so a hit kept in a shared buffer
// reads as null once its collider is gone.
struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> colliderRef;

    Collider* collider() const { return colliderRef.get(); }
    // The collider's body, or null for a static collider or a hit whose collider is gone.
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

}  // namespace Vantoro::Engine
