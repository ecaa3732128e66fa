/*
 * Passes Bullet's broadphase pair test on to PhysicsWorld::ShouldPair, refusing a pair outright
 * when either proxy carries no client object to ask about.
 */
#include "engine/physics/pair_filter.h"

#include "engine/physics/physics_world.h"

namespace Vantoro::Engine {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    return objectA && objectB && world_.ShouldPair(*objectA, *objectB);
}

}  // namespace Vantoro::Engine
