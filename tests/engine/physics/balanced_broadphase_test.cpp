#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/balanced_broadphase.h"

namespace Vantoro::Engine {
namespace {

constexpr int GRID_WIDTH = 100;

int Depth(const btDbvtNode* node) {
    if (!node || node->isleaf()) return 0;
    return 1 + std::max(Depth(node->childs[0]), Depth(node->childs[1]));
}

// The leaves from left to right: two trees with the same sequence and depth have the same shape
// as far as any walk over them can tell.
void Leaves(const btDbvtNode* node, std::vector<const void*>& out) {
    if (!node) return;
    if (node->isleaf()) return out.push_back(static_cast<const btBroadphaseProxy*>(node->data)->m_clientObject);
    Leaves(node->childs[0], out);
    Leaves(node->childs[1], out);
}

// Proxies made on a broadphase and destroyed before it: Bullet's broadphase leaves its proxies to
// whoever made them.
class Proxies {
public:
    explicit Proxies(btBroadphaseInterface& broadphase) : broadphase_(broadphase) {}
    Proxies(const Proxies&) = delete;
    Proxies& operator=(const Proxies&) = delete;
    ~Proxies() { DestroyAll(); }

    // Boxes on a grid in row order, as a level's pieces or a test's bodies are made. With a half
    // size over half the spacing each box overlaps its eight neighbours.
    void FillGrid(int count, float halfSize) {
        for (int i = 0; i < count; ++i) {
            const btVector3 centre(static_cast<btScalar>(i % GRID_WIDTH), static_cast<btScalar>(i / GRID_WIDTH), 0);
            const btVector3 half(halfSize, halfSize, halfSize);
            made_.push_back(broadphase_.createProxy(centre - half, centre + half, BOX_SHAPE_PROXYTYPE,
                                                    reinterpret_cast<void*>(static_cast<std::intptr_t>(i + 1)),
                                                    btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter,
                                                    nullptr));
        }
    }
    // No pair has a collision algorithm yet, so none needs a dispatcher to free it.
    void DestroyAll() {
        for (btBroadphaseProxy* proxy : made_) broadphase_.destroyProxy(proxy, nullptr);
        made_.clear();
    }

private:
    btBroadphaseInterface& broadphase_;
    std::vector<btBroadphaseProxy*> made_;
};

int NeighbourPairs(int count) {
    const int height = count / GRID_WIDTH;
    const int width = GRID_WIDTH;
    return (width - 1) * height + width * (height - 1) + 2 * (width - 1) * (height - 1);
}

int IdealDepth(int leaves) { return static_cast<int>(std::ceil(std::log2(static_cast<double>(leaves)))); }

TEST(BalancedBroadphase, KeepsALargeTreeBuiltInSpatialOrderShallow) {
    const int count = 4 * BalancedBroadphase::REBUILD_FROM;
    btDbvtBroadphase bullets;
    BalancedBroadphase balanced;
    Proxies inBullets(bullets), inBalanced(balanced);
    inBullets.FillGrid(count, 0.4f);
    inBalanced.FillGrid(count, 0.4f);
    EXPECT_GT(Depth(bullets.m_sets[0].m_root), 5 * IdealDepth(count)) << "the fault this broadphase is for";
    EXPECT_LE(Depth(balanced.m_sets[0].m_root), 2 * IdealDepth(count));
    EXPECT_EQ(balanced.m_sets[0].m_leaves, count);
    EXPECT_EQ(balanced.rebuildCount(), 3);  // at 4,096, 8,192 and 16,384 leaves
}

TEST(BalancedBroadphase, LeavesASmallTreeAsBulletBuildsIt) {
    const int count = BalancedBroadphase::REBUILD_FROM - 1;
    btDbvtBroadphase bullets;
    BalancedBroadphase balanced;
    Proxies inBullets(bullets), inBalanced(balanced);
    inBullets.FillGrid(count, 0.4f);
    inBalanced.FillGrid(count, 0.4f);
    std::vector<const void*> bulletsLeaves;
    std::vector<const void*> balancedLeaves;
    Leaves(bullets.m_sets[0].m_root, bulletsLeaves);
    Leaves(balanced.m_sets[0].m_root, balancedLeaves);
    EXPECT_EQ(balancedLeaves, bulletsLeaves);
    EXPECT_EQ(Depth(balanced.m_sets[0].m_root), Depth(bullets.m_sets[0].m_root));
    EXPECT_EQ(balanced.rebuildCount(), 0);
}

TEST(BalancedBroadphase, FindsEveryOverlapThroughRebuildsAndTheMoveToTheRestingTree) {
    const int count = 120 * GRID_WIDTH;  // past two rebuilds, in whole rows
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    BalancedBroadphase broadphase;
    Proxies proxies(broadphase);
    proxies.FillGrid(count, 0.6f);
    EXPECT_EQ(broadphase.getOverlappingPairCache()->getNumOverlappingPairs(), NeighbourPairs(count));
    // Bullet moves proxies that stay where they are into its second tree over the next updates.
    for (int i = 0; i < 3; ++i) broadphase.calculateOverlappingPairs(&dispatcher);
    EXPECT_EQ(broadphase.m_sets[0].m_leaves, 0);
    EXPECT_EQ(broadphase.m_sets[1].m_leaves, count);
    EXPECT_LE(Depth(broadphase.m_sets[1].m_root), 2 * IdealDepth(count));
    EXPECT_EQ(broadphase.getOverlappingPairCache()->getNumOverlappingPairs(), NeighbourPairs(count));
}

TEST(BalancedBroadphase, RebuildsAgainAfterShrinkingAndGrowingBack) {
    const int count = 2 * BalancedBroadphase::REBUILD_FROM;
    BalancedBroadphase broadphase;
    Proxies proxies(broadphase);
    proxies.FillGrid(count, 0.4f);
    ASSERT_EQ(broadphase.rebuildCount(), 2);
    proxies.DestroyAll();
    proxies.FillGrid(count, 0.4f);
    EXPECT_EQ(broadphase.rebuildCount(), 4);
    EXPECT_LE(Depth(broadphase.m_sets[0].m_root), 2 * IdealDepth(count));
}

}  // namespace
}  // namespace Vantoro::Engine
