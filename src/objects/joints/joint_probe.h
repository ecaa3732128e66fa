#pragma once
// What lies under a joint object: one ray along the depth axis, from in front of the track
// (x + PROBE_START) straight back through it, nearest hits first. Triggers (snap points, toggles,
// the joint objects' own pick volumes) are never held, so the query leaves them out, and so are
// the layers a joint must not take hold of (the bike's and the rider's, set on the templates).
#include <optional>

#include "engine/math/math_types.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/raycast_hit.h"

namespace Vantoro::Engine {
class PhysicsWorld;
class Rigidbody;
}  // namespace Vantoro::Engine

namespace Vantoro::Objects {

class JointProbe {
public:
    static constexpr float PROBE_START = 2.0f;
    static constexpr float PROBE_LENGTH = 4.0f;

    struct Result {
        std::optional<Engine::RaycastHit> first;
        // The next hit on another body than the first's: two colliders of one body are one object.
        std::optional<Engine::RaycastHit> second;
        // Distance of the nearest hit from the ray's start; PROBE_START when nothing was hit.
        float distance = PROBE_START;
    };

    // Looks back along -x from (probeX, y, z) of `point`.
    static Result Probe(Engine::PhysicsWorld& world, float probeX, Engine::Vec3 point, Engine::LayerMask ignored);
    // The nearest hit only (a rope end).
    static std::optional<Engine::RaycastHit> Nearest(Engine::PhysicsWorld& world, float probeX, Engine::Vec3 point,
                                                     Engine::LayerMask ignored);
};

}  // namespace Vantoro::Objects
