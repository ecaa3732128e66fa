// The shipped rider on a bike-like stand: limbs on the grips and pegs, outfits, the alive state.
#include <gtest/gtest.h>

#include "bike/rider/configurable_joint_ik.h"
#include "bike/rider/ik.h"
#include "bike/rider/rider_motor.h"
#include "bike/rider/rider_outfit.h"
#include "bike_fixture.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace Vantoro::Gameplay::Rider::Testing {
namespace {

using Engine::Vec3;

TEST(RiderOnBikeTest, HandsAndFeetReachTheBarAndPegs) {
    BikeFixture stand;
    // Gives the limbs several frames to solve and the rider's joint time to settle before anything
    // is measured.
    stand.Frames(10);
    struct Case {
        const char* end;
        const char* target;
    };
    // Each side is listed by itself, so a left limb sent to a right target fails under its own
    // trace.
    const Case cases[] = {
        {"Armature/Pelvis/Spine/UpperArm_L/LowerArm_L/Hand_L", "RiderHand_L"},
        {"Armature/Pelvis/Spine/UpperArm_R/LowerArm_R/Hand_R", "RiderHand_R"},
        {"Armature/Pelvis/Thigh_L/Shin_L/Foot_L", "RiderFoot_L"},
        {"Armature/Pelvis/Thigh_R/Shin_R/Foot_R", "RiderFoot_R"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        const Engine::Transform& target = *stand.frame().transform().Find(c.target);
        const Engine::Transform& end = stand.Bone(c.end);
        EXPECT_LT(glm::distance(end.position(), target.position()), 0.01f);
        // Checked apart from the position, because a limb can reach its target and still be
        // twisted.
        EXPECT_LT(Engine::Angle(end.rotation(), target.rotation()), 0.5f) << "the hand or foot takes its target's turn";
    }
    // The rider sits on the seat: its root stays at the joint's rest place on the still frame.
    EXPECT_LT(glm::distance(stand.rider().localPosition(), Vec3(0, BikeFixture::SEAT_Y, BikeFixture::SEAT_Z)), 0.02f);
}

// Describes the rider before a crash: the pose moves the bones, their colliders are off, and one
// collider on the rider takes the hits. Crash rules depend on this, since contacts must arrive at
// that single collider.
TEST(RiderOnBikeTest, AliveTheBonesFollowAndOnlyTheRiderColliderTouches) {
    BikeFixture stand;
    stand.Frames(3);
    const char* bones[] = {"Armature/Pelvis", "Armature/Pelvis/Spine", "Armature/Pelvis/Spine/UpperArm_L",
                           "Armature/Pelvis/Thigh_R/Shin_R"};
    for (const char* bone : bones) {
        SCOPED_TRACE(bone);
        EXPECT_TRUE(stand.BoneBody(bone).isKinematic());
        EXPECT_FALSE(stand.Bone(bone).sceneObject().GetComponent<Engine::Collider>()->enabled());
    }
    EXPECT_FALSE(stand.BoneBody("Armature/Pelvis/Spine/Head").isKinematic()) << "the head rides on its own joint";
    EXPECT_TRUE(stand.ragdoll().characterCollider->enabled());
    // The rider's collider has to sit at the pelvis, or hits would be felt away from the visible
    // body.
    EXPECT_LT(glm::distance(stand.ragdoll().characterCollider->transform().position(),
                            stand.Bone("Armature/Pelvis").position()),
              1e-4f);
    std::vector<IK*> iks;
    std::vector<ConfigurableJointIK*> physical;
    stand.rider().sceneObject().GetComponentsInChildren(iks, true);
    stand.rider().sceneObject().GetComponentsInChildren(physical, true);
    // The counts come first because the loops below would pass on empty lists. Four stands for two
    // arms and two legs.
    ASSERT_EQ(iks.size(), 4u);
    ASSERT_EQ(physical.size(), 4u);
    for (auto* ik : iks) EXPECT_TRUE(ik->enabled());
    for (auto* chain : physical) EXPECT_FALSE(chain->enabled()) << "physical limbs wait for a crash";
}

TEST(RiderOnBikeTest, EveryShopOutfitHasAMeshAndTheFirstIsWorn) {
    BikeFixture stand;
    auto* outfit = stand.rider().sceneObject().GetComponent<RiderOutfit>();
    // Stops here when the component is absent, since the lines below go through the pointer.
    ASSERT_NE(outfit, nullptr);
    EXPECT_EQ(outfit->helmetMeshes().size(), 8u);
    EXPECT_EQ(outfit->bodyMeshes().size(), 4u);
    EXPECT_EQ(outfit->pantsMeshes().size(), 4u);
    // Nothing has called Show yet, so this is the outfit the rider starts with.
    EXPECT_EQ(outfit->body->sharedMesh(), outfit->bodyMeshes()[0]);
    // Indices count from 0: 7 is the last of eight helmets, 3 the last of four bodies and 2 the
    // third of four pants.
    outfit->Show(7, 3, 2);
    EXPECT_EQ(outfit->helmet->mesh(), outfit->helmetMeshes()[7]);
    EXPECT_EQ(outfit->pants->sharedMesh(), outfit->pantsMeshes()[2]);
    outfit->Show(8, 0, 0);  // no ninth helmet: the helmet stays
    // An index past the end is ignored, neither wrapped round to helmet 0 nor left with no mesh.
    EXPECT_EQ(outfit->helmet->mesh(), outfit->helmetMeshes()[7]);
    // Built on the skeleton: the jersey's box holds the chest and both hands, the trousers the feet.
    auto holds = [](const Engine::Mesh& mesh, const Engine::Transform& space, const Engine::Transform& bone) {
        // The bounds are in the mesh's own space, so the bone's world position is brought into
        // that space before comparing. Points on the edge of the box count as inside.
        const Vec3 p = space.InverseTransformPoint(bone.position());
        const auto& b = mesh.bounds();
        return glm::all(glm::greaterThanEqual(p, b.min)) && glm::all(glm::lessThanEqual(p, b.max));
    };
    for (const char* bone : {"Armature/Pelvis/Spine", "Armature/Pelvis/Spine/UpperArm_L/LowerArm_L/Hand_L",
                             "Armature/Pelvis/Spine/UpperArm_R/LowerArm_R/Hand_R"})
        EXPECT_TRUE(holds(*outfit->bodyMeshes()[0], outfit->body->transform(), stand.Bone(bone))) << bone;
    EXPECT_TRUE(holds(*outfit->pantsMeshes()[0], outfit->pants->transform(), stand.Bone("Armature/Pelvis/Thigh_L/Shin_L/Foot_L")));
}

// Is both a component and a RiderMotor, so it can be attached to the bike and be found there
// through the motor interface.
class PullingMotor : public Engine::Component, public RiderMotor {
public:
    float torque = 0.0f;
    float riderTorque() const override { return torque; }
};

TEST(RiderOnBikeTest, TheHeadTurnsOnlyWhileTheMotorPullsBack) {
    struct Case {
        float torque;
        bool turns;
    };
    // Covers both sides of zero and zero itself: a negative torque turns the head, while coasting
    // and driving forwards leave it still.
    for (const Case c : {Case{-1.0f, true}, Case{0.0f, false}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.torque);
        BikeFixture stand;
        // The torque is set before the first frame, so the controller never runs with the default
        // of 0 in the pulling case.
        stand.bike().AddComponent<PullingMotor>()->torque = c.torque;
        stand.Frames(30);
        // Reads the speed asked of the joint rather than the head's pose, which would also carry
        // the swing of a freely moving head.
        const float y = stand.controller().headJoint->targetAngularVelocity().y;
        if (c.turns)
            EXPECT_LT(y, -1.0f);
        else
            EXPECT_NEAR(y, 0.0f, 1e-6f);
    }
}

}  // namespace
}  // namespace Vantoro::Gameplay::Rider::Testing

namespace Vantoro::Gameplay::Rider::Testing {
namespace {

TEST(RiderOnBikeTest, ASlidingStandCarriesItsRiderWithoutACrash) {
    // The frame slides on the ground and stops against its friction: the rider's joint holds it
    // on the seat, and neither the start nor the stop counts as a hit.
    BikeFixture stand(0.15f, false);
    // The frame is free to move here and first has to come to rest on the ground, so that its
    // landing is not mixed with the slide.
    stand.Frames(10);
    // The whole 6 m/s is given at once, which makes the start as abrupt as it can be for the
    // joint.
    stand.frame().SetVelocity(Vec3(0, 0, 6));
    stand.Seconds(3.0f);
    EXPECT_FALSE(stand.ragdoll().ragdoll);
    // Without this check a frame that stuck to the ground would pass the test with nothing
    // carried.
    EXPECT_GT(stand.frame().position().z, 1.0f) << "the stand moved";
    // The position is relative to the frame, so the distance slid does not count. The tolerance is
    // 0.05 against 0.02 on the still frame, because the joint gives a little under load.
    EXPECT_LT(glm::distance(stand.rider().localPosition(), Vec3(0, BikeFixture::SEAT_Y, BikeFixture::SEAT_Z)), 0.05f);
}

}  // namespace
}  // namespace Vantoro::Gameplay::Rider::Testing
