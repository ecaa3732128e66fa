#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "support/physics_scene.h"

namespace Vantoro::Engine::Testing {
namespace {

class JointTest : public ::testing::Test {
protected:
    PhysicsScene scene;

    // A wheel hinged to the world about x, the axis bikes' wheels turn on.
    HingeJoint& HingedWheel() {
        Rigidbody& wheel = scene.DynamicSphere("Wheel", Vec3(0, 2, 0), 0.4f, 2.0f);
        wheel.SetMaxAngularVelocity(50.0f);
        auto* hinge = wheel.sceneObject().AddComponent<HingeJoint>();
        hinge->SetAxis(VEC3_RIGHT);
        return *hinge;
    }
};

TEST_F(JointTest, HingeMotorTurnsAWheelAtItsTargetSpeed) {
    HingeJoint& hinge = HingedWheel();
    hinge.SetMotor({360.0f, 50.0f, false});
    hinge.SetUseMotor(true);
    scene.Step(60);
    Rigidbody& wheel = *hinge.GetComponent<Rigidbody>();
    EXPECT_NEAR(wheel.angularVelocity().x, glm::radians(360.0f), 0.05f);
    EXPECT_NEAR(hinge.velocity(), 360.0f, 3.0f);
    // The hinge holds the wheel where it was while gravity pulls.
    EXPECT_NEAR(glm::distance(wheel.position(), Vec3(0, 2, 0)), 0.0f, 5e-4f);
    EXPECT_NEAR(wheel.angularVelocity().y, 0.0f, 1e-3f);
}

TEST_F(JointTest, HingeLimitsHoldAnArmAgainstGravity) {
    // An arm hanging off a hinge at its end, free to swing about x but stopped at +-30 degrees.
    Rigidbody& arm = scene.DynamicBox("Arm", Vec3(0, 2, 1), Vec3(0.1f, 0.1f, 2.0f));
    auto* hinge = arm.sceneObject().AddComponent<HingeJoint>();
    hinge->SetAxis(VEC3_RIGHT);
    hinge->SetAnchor(Vec3(0, 0, -1));
    hinge->SetLimits({-30.0f, 30.0f});
    hinge->SetUseLimits(true);
    scene.Step(180);
    EXPECT_NEAR(std::fabs(hinge->angle()), 30.0f, 1.5f);
    const Vec3 along = arm.transform().forward();
    EXPECT_NEAR(glm::degrees(std::asin(-along.y)), 30.0f, 1.5f) << "the free end dropped to the limit";
}

TEST_F(JointTest, FixedJointHoldsTwoBodiesTogether) {
    Rigidbody& base = scene.DynamicBox("Base", Vec3(0, 5, 0));
    base.SetKinematic(true);
    Rigidbody& load = scene.DynamicBox("Load", Vec3(0, 5, 1.5f), VEC3_ONE, 3.0f);
    load.sceneObject().AddComponent<FixedJoint>()->SetConnectedBody(&base);
    scene.Step(60);
    EXPECT_NEAR(glm::distance(load.position(), Vec3(0, 5, 1.5f)), 0.0f, 2e-3f);
    for (int i = 0; i < 60; ++i) {
        base.MovePosition(base.position() + Vec3(0, 1.0f / 60.0f, 0));
        scene.Step();
    }
    EXPECT_NEAR(glm::distance(load.position(), Vec3(0, 6, 1.5f)), 0.0f, 5e-3f);
}

TEST_F(JointTest, JointBreaksUnderTooMuchForceAndReportsIt) {
    Rigidbody& load = scene.DynamicBox("Load", Vec3(0, 5, 0), VEC3_ONE, 10.0f);
    auto* joint = load.sceneObject().AddComponent<FixedJoint>();
    joint->SetBreakForce(50.0f);  // less than the load's weight of 98 N
    int breaks = 0;
    joint->SetBreakCallback([&](Joint&, float force) {
        ++breaks;
        EXPECT_EQ(force, 50.0f);
    });
    const Ref<Joint> ref = joint;
    scene.Step(30);
    EXPECT_EQ(breaks, 1);
    EXPECT_FALSE(ref) << "a broken joint is destroyed";
    EXPECT_LT(load.transform().position().y, 4.5f);
}

TEST_F(JointTest, ABrokenJointStaysBrokenForTheRestOfItsFrame) {
    // Two fixed steps in one frame: the joint that broke on the first must not be built again
    // for the second (it is only freed at the end of the frame) nor report a second break.
    struct Case {
        const char* name;
        bool destroyOtherInCallback;
    };
    for (const Case& c : {Case{"plain", false}, Case{"callback destroys the other joint", true}}) {
        SCOPED_TRACE(c.name);
        PhysicsScene local;
        Rigidbody& load = local.DynamicBox("Load", Vec3(0, 5, 0), VEC3_ONE, 10.0f);
        Rigidbody& other = local.DynamicBox("Other", Vec3(4, 5, 0), VEC3_ONE, 10.0f);
        auto* joint = load.sceneObject().AddComponent<FixedJoint>();
        auto* otherJoint = other.sceneObject().AddComponent<FixedJoint>();
        joint->SetBreakForce(50.0f);  // less than either load's weight of 98 N
        otherJoint->SetBreakForce(50.0f);
        int breaks = 0, otherBreaks = 0;
        joint->SetBreakCallback([&](Joint&, float) {
            ++breaks;
            if (c.destroyOtherInCallback) local.engine().Destroy(*otherJoint);
        });
        otherJoint->SetBreakCallback([&](Joint&, float) { ++otherBreaks; });
        const Ref<Joint> ref = joint;
        local.engine().Tick(2.0f * PhysicsScene::STEP);
        EXPECT_EQ(breaks, 1);
        EXPECT_EQ(otherBreaks, c.destroyOtherInCallback ? 0 : 1) << "a joint destroyed by a break callback does not break";
        EXPECT_FALSE(ref);
        const float fallen = 5.0f - load.transform().position().y;
        local.engine().Tick(PhysicsScene::STEP);
        EXPECT_GT(5.0f - load.transform().position().y, fallen) << "the load falls freely";
    }
}

TEST_F(JointTest, ConfigurableJointReachesItsTargetRotationAgainstGravity) {
    // A limb on a joint to the world, driven to 40 degrees about x while gravity pulls it down.
    Rigidbody& limb = scene.DynamicBox("Limb", Vec3(0, 2, 0.5f), Vec3(0.2f, 0.2f, 1.0f), 1.0f);
    auto* joint = limb.sceneObject().AddComponent<ConfigurableJoint>();
    joint->SetAnchor(Vec3(0, 0, -0.5f));
    for (auto axis : {ConfigurableJoint::X, ConfigurableJoint::Y, ConfigurableJoint::Z}) {
        joint->SetLinearMotion(axis, ConfigurableJointMotion::Locked);
        joint->SetAngularMotion(axis, axis == ConfigurableJoint::X ? ConfigurableJointMotion::Free
                                                                   : ConfigurableJointMotion::Locked);
    }
    joint->SetAngularXDrive({2000.0f, 50.0f, JointDrive{}.maximumForce});
    scene.Step();
    const Quat target = glm::angleAxis(glm::radians(-40.0f), VEC3_RIGHT);  // nose up
    joint->SetTargetRotationLocal(target);
    scene.Step(180);
    // A stiff spring settles within the sag its weight causes: m g l/2 cos / k.
    EXPECT_LT(glm::degrees(std::acos(std::min(1.0f, std::fabs(glm::dot(limb.transform().rotation(), target))))) * 2.0f, 1.5f);
    EXPECT_GT(limb.transform().forward().y, 0.5f);
    EXPECT_NEAR(glm::distance(limb.transform().TransformPoint(Vec3(0, 0, -0.5f)), Vec3(0, 2, 0)), 0.0f, 2e-3f);
}

TEST_F(JointTest, SetTargetRotationLocalReachesTheLocalRotationWhateverTheJointFrame) {
    // A bone on a joint to its parent, as the ragdoll's limbs are: the joint frame and the bone's
    // start rotation differ, the wanted pose is given as a local rotation of the bone.
    struct Case {
        const char* name;
        Vec3 axis, secondaryAxis;
        Quat start;  // the bone's local rotation when the joint is made
        Quat wanted;
    };
    const Case cases[] = {
        {"joint frame on the bone's axes", VEC3_RIGHT, VEC3_UP, QUAT_IDENTITY, AngleAxis(35.0f, VEC3_RIGHT)},
        {"joint axis along the bone", VEC3_FORWARD, VEC3_UP, QUAT_IDENTITY, AngleAxis(-30.0f, VEC3_UP)},
        {"a bone that starts turned", VEC3_RIGHT, VEC3_UP, AngleAxis(30.0f, VEC3_UP),
         AngleAxis(30.0f, VEC3_UP) * AngleAxis(40.0f, VEC3_RIGHT)},
        {"turned bone, tilted joint frame", glm::normalize(Vec3(1, 1, 0)), glm::normalize(Vec3(-1, 1, 0)),
         AngleAxis(-20.0f, VEC3_FORWARD), AngleAxis(25.0f, VEC3_UP) * AngleAxis(-20.0f, VEC3_FORWARD)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene local;
        local.world().SetGravity(VEC3_ZERO);
        Rigidbody& parent = local.DynamicBox("Parent", Vec3(0, 3, 0), Vec3(0.4f), 5.0f);
        parent.SetKinematic(true);
        parent.transform().SetRotation(AngleAxis(15.0f, VEC3_FORWARD));
        SceneObject& boneObject = local.engine().CreateChild("Bone", parent.transform());
        boneObject.transform().SetLocalPose(Vec3(0, 0, 0.6f), c.start);
        boneObject.AddComponent<BoxCollider>()->SetSize(Vec3(0.3f, 0.3f, 0.5f));
        boneObject.AddComponent<Rigidbody>();
        auto* joint = boneObject.AddComponent<ConfigurableJoint>();
        joint->SetConnectedBody(&parent);
        joint->SetAxis(c.axis);
        joint->SetSecondaryAxis(c.secondaryAxis);
        for (auto axis : {ConfigurableJoint::X, ConfigurableJoint::Y, ConfigurableJoint::Z}) {
            joint->SetLinearMotion(axis, ConfigurableJointMotion::Locked);
            joint->SetAngularMotion(axis, ConfigurableJointMotion::Free);
        }
        // Soft enough for the bone's thin axis at the sub-step: a stiffer spring on so little
        // inertia would ring and throw the bone about its length.
        joint->SetAngularXDrive({40.0f, 4.0f, JointDrive{}.maximumForce});
        joint->SetAngularYZDrive({40.0f, 4.0f, JointDrive{}.maximumForce});
        local.Step();
        joint->SetTargetRotationLocal(c.wanted, c.start);
        local.Step(240);
        EXPECT_LT(Angle(boneObject.transform().localRotation(), c.wanted), 0.5f);
    }
}

TEST_F(JointTest, ConnectedBodyCanBeClearedAndSetAgain) {
    Rigidbody& base = scene.DynamicBox("Base", Vec3(0, 5, 0));
    base.SetKinematic(true);
    Rigidbody& rider = scene.DynamicBox("Rider", Vec3(0, 6, 2), Vec3(0.5f));
    auto* joint = rider.sceneObject().AddComponent<FixedJoint>();
    joint->SetConnectedBody(&base);
    scene.Step(10);
    EXPECT_NEAR(rider.position().y, 6.0f, 2e-3f);
    joint->SetConnectedBody(nullptr);
    joint->SetEnabled(false);  // the rider leaves the bike
    scene.Step(30);
    EXPECT_LT(rider.position().y, 5.0f);
    rider.SetPosition(Vec3(0, 6, 2));
    rider.SetVelocity(VEC3_ZERO);
    joint->SetEnabled(true);
    joint->SetConnectedBody(&base);
    scene.Step(30);
    EXPECT_NEAR(rider.position().y, 6.0f, 2e-3f);
}

}  // namespace
}  // namespace Vantoro::Engine::Testing
