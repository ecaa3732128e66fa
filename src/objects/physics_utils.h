#pragma once
// The query buffers every level object shares, so probes, blasts, joint set-up and snapping never
// allocate during play. Results past BUFFER_SIZE are dropped by the queries themselves; a caller
// reads only the span it is given back, which is valid until the next query.
#include <array>
#include <span>

#include "engine/math/math_types.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class Collider;
class PhysicsWorld;
}  // namespace Vantoro::Engine

namespace Vantoro::Objects {

class PhysicsUtils {
public:
    static constexpr int BUFFER_SIZE = 128;
    static inline std::array<Engine::Ref<Engine::Collider>, BUFFER_SIZE> COLLIDER_BUFFER{};
    static inline std::array<Engine::RaycastHit, BUFFER_SIZE> HITS_BUFFER{};

    static std::span<Engine::Ref<Engine::Collider>> OverlapSphere(
        Engine::PhysicsWorld& world, Engine::Vec3 center, float radius, Engine::LayerMask mask = Engine::ALL_LAYERS,
        Engine::QueryTriggerInteraction triggers = Engine::QueryTriggerInteraction::UseGlobal);
    static std::span<Engine::Ref<Engine::Collider>> OverlapBox(
        Engine::PhysicsWorld& world, Engine::Vec3 center, Engine::Vec3 halfExtents, Engine::Quat orientation,
        Engine::LayerMask mask = Engine::ALL_LAYERS,
        Engine::QueryTriggerInteraction triggers = Engine::QueryTriggerInteraction::UseGlobal);
    // Hits nearest first.
    static std::span<Engine::RaycastHit> Raycast(
        Engine::PhysicsWorld& world, Engine::Vec3 origin, Engine::Vec3 direction,
        float maxDistance = Engine::PhysicsQueries::UNLIMITED, Engine::LayerMask mask = Engine::ALL_LAYERS,
        Engine::QueryTriggerInteraction triggers = Engine::QueryTriggerInteraction::UseGlobal);
    static std::span<Engine::RaycastHit> SphereCast(
        Engine::PhysicsWorld& world, Engine::Vec3 origin, float radius, Engine::Vec3 direction,
        float maxDistance = Engine::PhysicsQueries::UNLIMITED, Engine::LayerMask mask = Engine::ALL_LAYERS,
        Engine::QueryTriggerInteraction triggers = Engine::QueryTriggerInteraction::UseGlobal);
};

}  // namespace Vantoro::Objects
