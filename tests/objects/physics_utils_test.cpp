/*
 * Lays a dense row of boxes and checks that the PhysicsUtils queries return views into shared
 * buffers, capped at the buffer size.
 */
#include <gtest/gtest.h>

#include "objects/physics_utils.h"
#include "objects_scene.h"

namespace Vantoro::Objects {
namespace {

// Every query fills the one shared buffer and stops at its size, however much there is to find.
TEST(PhysicsUtils, QueriesShareTheirBuffersAndStopAtTheirSize) {
    Testing::ObjectsScene scene;
    for (int i = 0; i < 200; ++i) {
        Engine::SceneObject& o = scene.engine.CreateObject("Box" + std::to_string(i));
        // The 0.5 m boxes sit 1 cm apart from z = 0 to 1.99, so the 5 m sphere around z = 1
        // reaches all 200.
        o.transform().SetPosition({0.0f, 0.0f, static_cast<float>(i) * 0.01f});
        o.AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vec3(0.5f));
    }
    scene.Frames(1);
    const auto overlaps = PhysicsUtils::OverlapSphere(scene.world, {0, 0, 1}, 5.0f);
    EXPECT_EQ(overlaps.size(), static_cast<std::size_t>(PhysicsUtils::BUFFER_SIZE));
    EXPECT_EQ(overlaps.data(), PhysicsUtils::COLLIDER_BUFFER.data());
    // overlaps is a view of the shared buffer, so a later query may overwrite its entries. Only
    // its size is read from here on.
    const auto few = PhysicsUtils::OverlapBox(scene.world, {0, 0, -0.5f}, Engine::Vec3(0.3f), Engine::Quat(1, 0, 0, 0));
    EXPECT_GT(few.size(), 0u);
    EXPECT_LT(few.size(), overlaps.size());
    const auto hits = PhysicsUtils::Raycast(scene.world, {0, 5, 0.5f}, {0, -1, 0});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.data(), PhysicsUtils::HITS_BUFFER.data());
    EXPECT_NEAR(hits[0].point.y, 0.25f, 0.02f);
    const auto casts = PhysicsUtils::SphereCast(scene.world, {0, 5, -3}, 0.2f, {0, 0, 1}, 10.0f);
    EXPECT_TRUE(casts.empty()) << "the row of boxes lies below the cast";
}

}  // namespace
}  // namespace Vantoro::Objects
