#include "engine/physics/balanced_broadphase.h"

namespace Vantoro::Engine {
namespace {

// Below this many leaves a subtree is built bottom-up, which compares every pair of its leaves
// (Bullet's default of 128 costs thousands of comparisons per leaf).
constexpr int BOTTOM_UP_BELOW = 4;

}  // namespace

btBroadphaseProxy* BalancedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                   btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                             collisionFilterMask, dispatcher);
    Balance(0);
    return proxy;
}

void BalancedBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    Balance(0);
    Balance(1);
}

void BalancedBroadphase::Balance(int set) {
    btDbvt& tree = m_sets[set];
    int& rebuiltAt = rebuiltAt_[static_cast<std::size_t>(set)];
    // A tree that has shrunk to under half its rebuilt size counts its growth from where it is now.
    if (tree.m_leaves * 2 < rebuiltAt) rebuiltAt = tree.m_leaves;
    if (tree.m_leaves < REBUILD_FROM || tree.m_leaves < rebuiltAt * 2) return;
    // The leaves, and so every proxy's pointer to its own, stay; only the nodes above them are new.
    tree.optimizeTopDown(BOTTOM_UP_BELOW);
    rebuiltAt = tree.m_leaves;
    ++rebuilds_;
}

}  // namespace Vantoro::Engine
