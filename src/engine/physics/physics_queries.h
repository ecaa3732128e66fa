#pragma once
// Ray, sphere-cast and overlap queries. The NonAlloc forms fill a caller's buffer (the game keeps
// two shared ones of 128 entries) and return how many entries they wrote; they allocate nothing.
// Casts list their hits nearest first; when the buffer is full the farthest hits are dropped.
#include <limits>
#include <span>

#include "engine/math/math_types.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/raycast_hit.h"

class btCollisionObject;
class btBroadphaseProxy;

namespace Vantoro::Engine {

class Collider;
class PhysicsWorld;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class PhysicsQueries {
public:
    static constexpr float UNLIMITED = std::numeric_limits<float>::infinity();

    explicit PhysicsQueries(PhysicsWorld& world) : world_(world) {}

    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = UNLIMITED, LayerMask mask = ALL_LAYERS,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = UNLIMITED,
                 LayerMask mask = ALL_LAYERS, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    int RaycastNonAlloc(Vec3 origin, Vec3 direction, std::span<RaycastHit> hits, float maxDistance = UNLIMITED,
                        LayerMask mask = ALL_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = UNLIMITED,
                    LayerMask mask = ALL_LAYERS, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    int SphereCastNonAlloc(Vec3 origin, float radius, Vec3 direction, std::span<RaycastHit> hits,
                           float maxDistance = UNLIMITED, LayerMask mask = ALL_LAYERS,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Each collider at most once, in the order Bullet finds them.
    int OverlapSphereNonAlloc(Vec3 center, float radius, std::span<Ref<Collider>> results, LayerMask mask = ALL_LAYERS,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    int OverlapBoxNonAlloc(Vec3 center, Vec3 halfExtents, std::span<Ref<Collider>> results,
                           Quat orientation = Quat(1.0f, 0.0f, 0.0f, 0.0f), LayerMask mask = ALL_LAYERS,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    // Filtering shared by the query callbacks.
    bool Accepts(const Collider& collider, LayerMask mask, QueryTriggerInteraction triggers) const;
    bool MayAccept(const btCollisionObject& object, LayerMask mask, QueryTriggerInteraction triggers) const;

private:
    int Cast(Vec3 origin, float radius, Vec3 direction, std::span<RaycastHit> hits, float maxDistance, LayerMask mask,
             QueryTriggerInteraction triggers) const;
    int Overlap(const btCollisionObject& probe, std::span<Ref<Collider>> results, LayerMask mask,
                QueryTriggerInteraction triggers) const;

    PhysicsWorld& world_;
};

}  // namespace Vantoro::Engine
