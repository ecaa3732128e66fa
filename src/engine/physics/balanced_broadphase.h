#pragma once
// Bullet's dynamic-tree broadphase, with each of its two trees rebuilt top-down as it grows large.
// Bullet inserts one leaf at a time, going down to the child nearer the new leaf; objects made in
// spatial order (a grid, a row of level pieces) so build a tree a hundred or two levels deep, and
// every later insertion, removal and query walks that depth through memory that is no longer in
// cache. A tree is rebuilt each time its leaf count doubles past its last rebuild, which costs a
// constant per leaf and keeps it about twice the ideal depth.
//
// Trees under REBUILD_FROM leaves keep the shape Bullet gives them: at that size the depth costs
// a fraction of a microsecond per insertion, and the order in which contact pairs are found, and so
// the outcome of every recorded ride, follows the tree's shape. Rebuilding depends only on the
// sequence of insertions and removals, so a run stays reproducible.
#include <array>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace Vantoro::Engine {

class BalancedBroadphase : public btDbvtBroadphase {
public:
    static constexpr int REBUILD_FROM = 4096;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    // Bullet moves proxies that stopped moving into its second tree here.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

    int rebuildCount() const { return rebuilds_; }

private:
    void Balance(int set);

    // The leaf count of each tree at its last rebuild.
    std::array<int, 2> rebuiltAt_{};
    int rebuilds_ = 0;
};

}  // namespace Vantoro::Engine
