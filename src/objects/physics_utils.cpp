/*
 * Runs sphere and box overlaps, raycasts and sphere casts against a physics world and hands back
 * views of static storage. Each method lets its query fill one of two shared arrays, then trims
 * that array to the count the query reports. The two overlaps share COLLIDER_BUFFER and the two
 * casts share HITS_BUFFER, so a second overlap overwrites the first one's result. Copy out
 * whatever must outlive the next query, above all when querying inside a loop over a result.
 */
#include "objects/physics_utils.h"

#include "engine/physics/physics_world.h"

namespace Vantoro::Objects {

std::span<Engine::Ref<Engine::Collider>> PhysicsUtils::OverlapSphere(Engine::PhysicsWorld& world, Engine::Vec3 center,
                                                                      float radius, Engine::LayerMask mask,
                                                                      Engine::QueryTriggerInteraction triggers) {
    const int count = world.queries().OverlapSphereNonAlloc(center, radius, COLLIDER_BUFFER, mask, triggers);
    // No match gives an empty span. Entries past the count may be left from an earlier query, so
    // read the span and not the buffer.
    return std::span(COLLIDER_BUFFER).first(static_cast<std::size_t>(count));
}

std::span<Engine::Ref<Engine::Collider>> PhysicsUtils::OverlapBox(Engine::PhysicsWorld& world, Engine::Vec3 center,
                                                                   Engine::Vec3 halfExtents, Engine::Quat orientation,
                                                                   Engine::LayerMask mask,
                                                                   Engine::QueryTriggerInteraction triggers) {
    const int count = world.queries().OverlapBoxNonAlloc(center, halfExtents, COLLIDER_BUFFER, orientation, mask, triggers);
    return std::span(COLLIDER_BUFFER).first(static_cast<std::size_t>(count));
}

std::span<Engine::RaycastHit> PhysicsUtils::Raycast(Engine::PhysicsWorld& world, Engine::Vec3 origin,
                                                     Engine::Vec3 direction, float maxDistance, Engine::LayerMask mask,
                                                     Engine::QueryTriggerInteraction triggers) {
    const int count = world.queries().RaycastNonAlloc(origin, direction, HITS_BUFFER, maxDistance, mask, triggers);
    // first() needs a count between 0 and BUFFER_SIZE; 3 hits give a view of elements 0 to 2.
    return std::span(HITS_BUFFER).first(static_cast<std::size_t>(count));
}

std::span<Engine::RaycastHit> PhysicsUtils::SphereCast(Engine::PhysicsWorld& world, Engine::Vec3 origin, float radius,
                                                        Engine::Vec3 direction, float maxDistance,
                                                        Engine::LayerMask mask,
                                                        Engine::QueryTriggerInteraction triggers) {
    const int count =
        world.queries().SphereCastNonAlloc(origin, radius, direction, HITS_BUFFER, maxDistance, mask, triggers);
    return std::span(HITS_BUFFER).first(static_cast<std::size_t>(count));
}

}  // namespace Vantoro::Objects
