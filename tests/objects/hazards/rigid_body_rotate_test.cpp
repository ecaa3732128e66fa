// The component that spins a body: a simulated body is given its spin every step, a kinematic or
// switched-off one is left alone, and a hinged body is spun once by the hinge's motor.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/hinge_joint.h"
#include "hazard_scene.h"
#include "objects/hazards/rigid_body_rotate.h"

namespace Vantoro::Objects {
namespace {
using Testing::HazardScene;

// Checks how a spin set on RigidBodyRotate reaches a body. Without a hinge, the tests step the
// scene and read the body's angular velocity. With a hinge, the speed is handed to the joint's
// motor when the object becomes active, so it must be set before that, and a later change does not
// reach the motor.
struct Spin {
    const char* name;
    bool kinematic;
    bool switchedOff;
    float expected;  // angular speed about x after a few steps
};
void PrintTo(const Spin& c, std::ostream* out) { *out << c.name; }

class SpinsABody : public ::testing::TestWithParam<Spin> {};

TEST_P(SpinsABody, OnlyWhenSimulatedAndSwitchedOn) {
    const Spin& row = GetParam();
    HazardScene scene;
    Engine::Rigidbody& body = scene.Ball("Wheel", 0, {0, 5, 0}, {}, row.kinematic);
    body.SetUseGravity(false);
    auto* rotate = body.sceneObject().AddComponent<RigidBodyRotate>();
    rotate->SetSpeedX(2.5f);
    // The switch is set before the first step, so the body has no spin left over from an earlier
    // one.
    rotate->SetEnabled(!row.switchedOff);
    scene.Steps(4);
    EXPECT_NEAR(body.angularVelocity().x, row.expected, 0.01f) << "the body's damping takes a little after the step";
    EXPECT_NEAR(body.angularVelocity().y, 0.0f, 1e-3f);
}

const Spin SPINS[] = {
    {"Simulated", false, false, 2.5f},
    {"Kinematic", true, false, 0.0f},
    {"SwitchedOff", false, true, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(Bodies, SpinsABody, ::testing::ValuesIn(SPINS), [](const auto& info) { return std::string(info.param.name); });

TEST(RigidBodyRotate, SpinsInTheObjectsOwnAxes) {
    HazardScene scene;
    Engine::Rigidbody& body = scene.Ball("Wheel", 0, {0, 5, 0});
    body.SetUseGravity(false);
    // A quarter turn about z carries the local x axis onto world y, so a speed set for x must
    // appear as angular velocity about y.
    body.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), Engine::Vec3(0, 0, 1)));
    body.sceneObject().AddComponent<RigidBodyRotate>()->SetSpeedX(2.0f);
    scene.Steps(3);
    EXPECT_NEAR(body.angularVelocity().y, 2.0f, 1e-2f) << "its x axis points up once it is turned a quarter about z";
}

TEST(RigidBodyRotate, AHingedBodyIsSpunByTheMotorAtTheSpeedItHadOnCreation) {
    HazardScene scene;
    Engine::SceneObject& wheel = scene.engine.CreateObject("Wheel");
    // Kept inactive while it is put together: the rotate component must find the hinge, its motor
    // and the speed in place when it wakes on SetActive(true).
    wheel.SetActive(false);
    wheel.transform().SetPosition({0, 5, 0});
    wheel.AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
    auto* body = wheel.AddComponent<Engine::Rigidbody>();
    body->SetMass(1.0f);
    body->SetUseGravity(false);
    auto* hinge = wheel.AddComponent<Engine::HingeJoint>();
    Engine::JointMotor motor;
    motor.force = 1000.0f;
    hinge->SetMotor(motor);
    auto* rotate = wheel.AddComponent<RigidBodyRotate>();
    rotate->angularVelocity = {90.0f, 0.0f, 0.0f};  // degrees per second for the motor
    wheel.SetActive(true);

    EXPECT_TRUE(rotate->useHinge());
    EXPECT_TRUE(hinge->useMotor());
    EXPECT_TRUE(hinge->motor().freeSpin);
    EXPECT_FLOAT_EQ(hinge->motor().targetVelocity, 90.0f);
    rotate->SetSpeedX(10.0f);
    // Half a second for the motor to bring the wheel to speed. Had the 10 set above reached it,
    // the velocity below would not be near 90.
    scene.Steps(30);
    EXPECT_FLOAT_EQ(hinge->motor().targetVelocity, 90.0f) << "the motor keeps the speed it started with";
    EXPECT_NEAR(hinge->velocity(), 90.0f, 2.0f);
    EXPECT_TRUE(scene.errors.empty()) << scene.errors.front();
}

}  // namespace
}  // namespace Vantoro::Objects
