/*
 * Checks ray, sphere and overlap queries against small scenes whose answers can be worked out by
 * hand. The fixture lays out three unit boxes and steps once, and its tests then query along that
 * row with different layer masks, trigger choices, distances and buffer sizes. Results land in
 * buffers shared by the calls of a test, so only the first n entries belong to the latest query.
 * The last test builds its own scene instead, because it is about colliders queried before any
 * step has run.
 */
#include <gtest/gtest.h>

#include <array>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics_queries.h"
#include "support/physics_scene.h"

namespace Vantoro::Engine::Testing {
namespace {

// Three boxes in a row along -x (the depth probes' direction): a trigger, a box on layer 5, one on 0.
class QueryTest : public ::testing::Test {
protected:
    QueryTest() {
        scene.Box("Trigger", Vec3(2, 0, 0), VEC3_ONE).GetComponent<BoxCollider>()->SetTrigger(true);
        scene.Box("Layer5", Vec3(0, 0, 0), VEC3_ONE).SetLayer(5);
        scene.Box("Layer0", Vec3(-2, 0, 0), VEC3_ONE);
        scene.Step();
    }
    PhysicsQueries& queries() { return scene.world().queries(); }
    // Each hit's collider must still exist, since it is dereferenced for its object's name.
    static std::vector<std::string> Names(std::span<const RaycastHit> hits) {
        std::vector<std::string> names;
        for (const auto& h : hits) names.push_back(h.collider()->sceneObject().name());
        return names;
    }

    PhysicsScene scene;
    std::array<RaycastHit, 128> hits{};
    std::array<Ref<Collider>, 128> colliders{};
};

TEST_F(QueryTest, RaycastHitsAreNearestFirstAndRespectMasksAndTriggers) {
    struct Case {
        LayerMask mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> expected;
    };
    // A mask holds one bit per layer: 1u << 5 admits layer 5 alone and its complement everything
    // else. UseGlobal gives the same list as Collide here because the world's own setting has not
    // been switched off.
    const Case cases[] = {
        {ALL_LAYERS, QueryTriggerInteraction::Collide, {"Trigger", "Layer5", "Layer0"}},
        {ALL_LAYERS, QueryTriggerInteraction::UseGlobal, {"Trigger", "Layer5", "Layer0"}},
        {ALL_LAYERS, QueryTriggerInteraction::Ignore, {"Layer5", "Layer0"}},
        {1u << 5, QueryTriggerInteraction::Collide, {"Layer5"}},
        {~(1u << 5), QueryTriggerInteraction::Ignore, {"Layer0"}},
    };
    for (const Case& c : cases) {
        const int n = queries().RaycastNonAlloc(Vec3(4, 0, 0), Vec3(-1, 0, 0), hits, 16.0f, c.mask, c.triggers);
        EXPECT_EQ(Names(std::span(hits).first(n)), c.expected) << "mask " << c.mask;
    }
    const int n = queries().RaycastNonAlloc(Vec3(4, 0, 0), Vec3(-1, 0, 0), hits, 16.0f);
    ASSERT_EQ(n, 3);
    // The trigger is centred at x = 2 and is 1 wide, so its near face is at 2.5, which is 1.5 from
    // the start at 4. The second box's near face is at 0.5 in the same way.
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hits[1].point.x, 0.5f, 1e-3f);
    EXPECT_NEAR(hits[1].normal.x, 1.0f, 1e-3f);
    EXPECT_EQ(hits[1].rigidbody(), nullptr);
}

TEST_F(QueryTest, GlobalTriggerChoiceAndDistanceLimitApply) {
    scene.world().SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(queries().Raycast(Vec3(4, 0, 0), Vec3(-1, 0, 0), hit));
    EXPECT_EQ(hit.collider()->sceneObject().name(), "Layer5");
    // With triggers ignored the nearest face is at x = 0.5, 3.5 away and beyond the limit of 3.
    EXPECT_FALSE(queries().Raycast(Vec3(4, 0, 0), Vec3(-1, 0, 0), 3.0f));
}

TEST_F(QueryTest, AFullBufferKeepsTheNearestHits) {
    // Three boxes lie on the ray but the span holds two, so the farthest has to be the one
    // dropped.
    const int n = queries().RaycastNonAlloc(Vec3(4, 0, 0), Vec3(-1, 0, 0), std::span(hits).first(2), 16.0f);
    EXPECT_EQ(Names(std::span(hits).first(n)), (std::vector<std::string>{"Trigger", "Layer5"}));
}

TEST_F(QueryTest, SphereCastFindsWhatARayMisses) {
    RaycastHit hit;
    // The ray passes 0.3 above the boxes' tops at y = 0.5, while a sphere of radius 0.5 reaches
    // down to y = 0.3 and meets them.
    EXPECT_FALSE(queries().Raycast(Vec3(4, 0.8f, 0), Vec3(-1, 0, 0), 16.0f));
    ASSERT_TRUE(queries().SphereCast(Vec3(4, 0.8f, 0), 0.5f, Vec3(-1, 0, 0), hit, 16.0f, ALL_LAYERS,
                                     QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider()->sceneObject().name(), "Layer5");
    const int n = queries().SphereCastNonAlloc(Vec3(4, 0.8f, 0), 0.5f, Vec3(-1, 0, 0), hits, 16.0f);
    EXPECT_EQ(Names(std::span(hits).first(n)), (std::vector<std::string>{"Trigger", "Layer5", "Layer0"}));
}

TEST_F(QueryTest, OverlapsListEachColliderOnceWithinMaskAndTriggers) {
    // The sphere covers x from 0.3 to 1.7, overlapping the layer-5 box, which ends at 0.5, and the
    // trigger, which begins at 1.5.
    int n = queries().OverlapSphereNonAlloc(Vec3(1, 0, 0), 0.7f, colliders);
    EXPECT_EQ(n, 2);
    n = queries().OverlapSphereNonAlloc(Vec3(1, 0, 0), 0.7f, colliders, ALL_LAYERS, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(colliders[0]->sceneObject().name(), "Layer5");
    n = queries().OverlapBoxNonAlloc(Vec3(-1, 0, 0), Vec3(1.2f, 0.1f, 0.1f), colliders, QUAT_IDENTITY, 1u << 0);
    ASSERT_EQ(n, 1) << "the layer-5 box in reach is masked out";
    EXPECT_EQ(colliders[0]->sceneObject().name(), "Layer0");
}

TEST_F(QueryTest, HitsInASharedBufferReadAsGoneOnceTheirColliderIs) {
    ASSERT_EQ(queries().RaycastNonAlloc(Vec3(4, 0, 0), Vec3(-1, 0, 0), hits, 16.0f), 3);
    scene.engine().Destroy(*scene.engine().FindObject("Layer5"));
    scene.Step();
    // The buffer has not been refilled since the first query. Entry 1 was the layer-5 box, and it
    // must read as null rather than lead to a destroyed collider.
    EXPECT_EQ(hits[1].collider(), nullptr);
    EXPECT_EQ(hits[1].rigidbody(), nullptr);
    EXPECT_EQ(queries().RaycastNonAlloc(Vec3(4, 0, 0), Vec3(-1, 0, 0), hits, 16.0f), 2);
}

// A collider without a body waits outside Bullet until something needs it: a query made in the
// same frame must see it, one taken away before that must leave nothing behind, and one given a
// body at once enters with that body.
TEST(WaitingStaticTest, QueriesSeeANewColliderAtOnceAndNothingOfOneGoneBeforeTheStep) {
    PhysicsScene scene;
    PhysicsQueries& queries = scene.world().queries();
    scene.Box("Wall", Vec3(-2, 0, 0), VEC3_ONE);
    RaycastHit hit;
    ASSERT_TRUE(queries.Raycast(Vec3(4, 0, 0), Vec3(-1, 0, 0), hit)) << "made this frame, hit at once";
    EXPECT_EQ(hit.collider()->sceneObject().name(), "Wall");

    SceneObject& gone = scene.Box("Gone", Vec3(0, 3, 0), VEC3_ONE);
    // Disabled before any query or step could have brought it into Bullet, so neither the ray nor
    // the object count below may find it.
    gone.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(queries.Raycast(Vec3(4, 3, 0), Vec3(-1, 0, 0), 16.0f));

    Rigidbody& crate = scene.DynamicBox("Crate", Vec3(0, 6, 0));
    crate.SetUseGravity(false);
    scene.Step();
    // A crate entered once as a static collider and again with its body would make this 3, as
    // would a leftover of the disabled box.
    EXPECT_EQ(scene.world().bulletWorld().getNumCollisionObjects(), 2) << "the wall and the crate, each once";
}

}  // namespace
}  // namespace Vantoro::Engine::Testing
