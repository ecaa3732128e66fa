// The shipped metal rope: each end hinged to what lies under it or to the world, what it holds
// kept within its length, the drawn rope aimed at its upper end, and nothing left after a reset.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/hinge_joint.h"
#include "joints_scene.h"
#include "objects/joints/metal_rope_object.h"

namespace Vantoro::Objects {
namespace {
using Engine::Vec3;
using Testing::Body;
using Testing::JointsScene;

constexpr const char* ROPE = "Objects/Joints/MetalRope";
constexpr float LENGTH = 3.0f;  // the template's

Engine::Quat Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(1, 0, 0)); }

TEST(MetalRope, HoldsAWeightUnderItsUpperEndWithinItsLengthOfTheWorldAnchor) {
    JointsScene scene;
    // Upside down and leaning, so the weight under its upper end swings down past the anchor.
    const Vec3 anchor{0.0f, 8.0f, 0.0f};
    Engine::SceneObject& ropeObject = scene.Piece(ROPE, anchor, Pitch(120.0f));
    MetalRopeObject& rope = *ropeObject.GetComponent<MetalRopeObject>();
    const Vec3 upperEnd = rope.top()->position();
    Engine::SceneObject& weight = scene.Box("Weight", upperEnd, {2.0f, 0.6f, 0.6f}, Body::Falling);
    scene.Frames(1);
    JointsScene::Setup();

    ASSERT_NE(rope.hingeBot(), nullptr);
    ASSERT_NE(rope.hingeTop(), nullptr);
    EXPECT_EQ(rope.hingeBot()->connectedBody(), nullptr) << "nothing under the lower end: held by the world";
    EXPECT_EQ(rope.hingeTop()->connectedBody(), weight.GetComponent<Engine::Rigidbody>());
    EXPECT_TRUE(rope.updatePos());
    // The weight is 2 m deep: its face is 1 m in front, so the fittings sit 0.6 behind it.
    Engine::Transform* frontFitting = rope.top()->Find("FrontEnd");
    Engine::Transform* backFitting = rope.top()->Find("BackEnd");
    ASSERT_TRUE(frontFitting && backFitting);
    EXPECT_NEAR(frontFitting->localPosition().x, 0.4f, 1e-5f);
    EXPECT_NEAR(backFitting->localPosition().x, -0.4f, 1e-5f);

    const Vec3 heldLocal = weight.transform().InverseTransformPoint(upperEnd);
    scene.Unfreeze();
    float furthest = 0.0f, nearest = 1e9f, lowest = 1e9f;
    for (int frame = 0; frame < 90; ++frame) {
        scene.Frames(1);
        const float reach = glm::distance(weight.transform().TransformPoint(heldLocal), anchor);
        furthest = std::max(furthest, reach);
        nearest = std::min(nearest, reach);
        lowest = std::min(lowest, weight.transform().position().y);
    }
    EXPECT_LT(furthest, LENGTH + 0.03f);
    EXPECT_GT(nearest, LENGTH - 0.03f);
    EXPECT_LT(lowest, anchor.y - LENGTH + 0.3f) << "it swung down under the anchor";
    EXPECT_GT(lowest, anchor.y - LENGTH - 0.35f) << "and no further than the rope";
    EXPECT_LT(glm::distance(ropeObject.transform().position(), anchor), 0.02f);

    // The drawn rope points from the lower end at the upper one, which follows the weight.
    Engine::Transform* tube = ropeObject.transform().Find("Tube");
    ASSERT_NE(tube, nullptr);
    const Vec3 towardsTop = glm::normalize(rope.top()->position() - ropeObject.transform().position());
    EXPECT_GT(glm::dot(tube->rotation() * Vec3(0, 1, 0), towardsTop), std::cos(glm::radians(1.0f)));
    EXPECT_LT(glm::distance(rope.top()->position(), weight.transform().TransformPoint(heldLocal)), 0.02f);
    EXPECT_TRUE(scene.errors.empty()) << scene.errors.front();
}

TEST(MetalRope, OverNothingHangsFromTheWorldAtBothEnds) {
    JointsScene scene;
    Engine::SceneObject& ropeObject = scene.Piece(ROPE, {0.0f, 5.0f, 0.0f}, Pitch(40.0f));
    MetalRopeObject& rope = *ropeObject.GetComponent<MetalRopeObject>();
    scene.Frames(1);
    JointsScene::Setup();
    ASSERT_NE(rope.hingeBot(), nullptr);
    ASSERT_NE(rope.hingeTop(), nullptr);
    EXPECT_EQ(rope.hingeBot()->connectedBody(), nullptr);
    EXPECT_EQ(rope.hingeTop()->connectedBody(), nullptr);
    const Vec3 upperEnd = rope.top()->position();
    scene.Unfreeze();
    scene.Seconds(1.0f);
    EXPECT_LT(glm::distance(rope.top()->position(), upperEnd), 0.02f) << "it stays where the author put it";
}

TEST(MetalRope, AResetOrAToggleTakesBothJointsAwayAndPutsTheUpperEndBack) {
    JointsScene scene;
    Engine::SceneObject& ropeObject = scene.Piece(ROPE, {0.0f, 8.0f, 0.0f}, Pitch(150.0f));
    MetalRopeObject& rope = *ropeObject.GetComponent<MetalRopeObject>();
    const Vec3 topStart = rope.top()->localPosition();
    Engine::SceneObject& weight = scene.Box("Weight", rope.top()->position(), {1.2f, 0.6f, 0.6f}, Body::Falling);
    scene.Frames(1);
    JointsScene::Setup();
    scene.Unfreeze();
    scene.Seconds(0.5f);
    JointsScene::Reset();
    EXPECT_EQ(rope.hingeBot(), nullptr);
    EXPECT_EQ(rope.hingeTop(), nullptr);
    EXPECT_FALSE(rope.updatePos());
    EXPECT_EQ(rope.top()->localPosition(), topStart);

    JointsScene::Setup();
    ASSERT_NE(rope.hingeTop(), nullptr);
    scene.Seconds(3.0f);  // at rest long enough to fall asleep
    const float heightBefore = weight.transform().position().y;
    rope.ActivateByToggle();
    EXPECT_FALSE(ropeObject.activeSelf());
    EXPECT_EQ(rope.hingeTop(), nullptr);
    scene.Seconds(0.5f);
    EXPECT_LT(weight.transform().position().y, heightBefore - 0.8f) << "the weight falls once the rope lets go";
}

}  // namespace
}  // namespace Vantoro::Objects
