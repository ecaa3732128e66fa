/*
 * Runs small physics scenes for a chosen number of steps and compares the motion with mechanics
 * worked out by hand. The usual path is to add bodies through PhysicsScene, set properties or
 * apply forces, call Step, then read the result back through the Rigidbody or its Transform. A
 * step is 1/60 s, so counts read as time: Step(60) is one second. Some checks come before any
 * step, to show that a setter acts at once. Gravity is switched off where falling would blur the
 * quantity under test.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "support/physics_scene.h"

namespace Vantoro::Engine::Testing {
namespace {

class RigidbodyTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so bodies and settings never carry over from
    // one test to the next.
    PhysicsScene scene;
};

TEST_F(RigidbodyTest, BoxComesToRestOnTheGround) {
    scene.Ground();
    Rigidbody& box = scene.DynamicBox("Box", Vec3(0, 2, 0));
    // Three seconds: falling the 1.5 m from y = 2 to the resting height takes about 0.55 s, and
    // the rest is time to settle.
    scene.Step(180);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(box.velocity()), 0.05f);
    // The dot product is the cosine of the tilt, so 1e-3 allows a lean of about 2.6 degrees.
    EXPECT_NEAR(glm::dot(box.transform().up(), VEC3_UP), 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, FallingBodyFollowsGravityAndWritesItsPoseBack) {
    Rigidbody& box = scene.DynamicBox("Box", Vec3(0, 10, 0));
    scene.Step(60);
    // One second of free fall: v = g t, y = y0 - g t^2 / 2 (sub-stepped explicit integration is close).
    EXPECT_NEAR(box.velocity().y, -9.81f, 0.05f);
    // With these numbers the body should be near 10 - 4.905 = 5.095.
    EXPECT_NEAR(box.transform().position().y, 10.0f - 0.5f * 9.81f, 0.05f);
}

TEST_F(RigidbodyTest, WithoutGravityABodyFloats) {
    Rigidbody& box = scene.DynamicBox("Box", Vec3(0, 10, 0));
    box.SetUseGravity(false);
    scene.Step(30);
    EXPECT_FLOAT_EQ(box.transform().position().y, 10.0f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBody) {
    Rigidbody& box = scene.DynamicBox("Box", Vec3(0, 10, 0));
    box.SetUseGravity(false);
    // Only the Transform is written; the next step has to carry the new pose over to the body.
    box.transform().SetPosition(Vec3(0, 3, 7));
    scene.Step();
    EXPECT_NEAR(glm::distance(box.position(), Vec3(0, 3, 7)), 0.0f, 1e-4f);

    SceneObject& parent = scene.engine().CreateObject("Parent");
    box.transform().SetParent(&parent.transform());
    // The box itself is not touched here. Its z was 7 and the parent moves by 5, so the body has
    // to follow to 12.
    parent.transform().SetPosition(Vec3(0, 0, 5));
    scene.Step();
    EXPECT_NEAR(glm::distance(box.position(), Vec3(0, 3, 12)), 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, AMoveStaysWhenTheBodysOwnColliderChangesBeforeTheStep) {
    // A reset puts parts back and then resizes or switches their colliders, all between two steps.
    Rigidbody& sphere = scene.DynamicSphere("Wheel", Vec3(0, 10, 0), 0.1f);
    Rigidbody& box = scene.DynamicBox("Box", Vec3(0, 10, 3));
    sphere.SetUseGravity(false);
    box.SetUseGravity(false);
    // This step puts both bodies into the simulation at their first places, so a move lost later
    // would show up as y = 10 instead of 2.
    scene.Step();
    sphere.transform().SetPosition(Vec3(0, 2, 4));
    // The order matters: the collider changes after the move and before the step, so updating the
    // shape must not bring back the body's old pose.
    sphere.GetComponent<SphereCollider>()->SetRadius(0.3f);
    box.transform().SetPosition(Vec3(0, 2, 9));
    // Switching a collider off is the second way to change the shape, next to the resize above.
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    scene.Step();
    EXPECT_NEAR(glm::distance(sphere.position(), Vec3(0, 2, 4)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(box.position(), Vec3(0, 2, 9)), 0.0f, 1e-4f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed;  // after one step of dt = 1/60 s for a 2 kg body pushed by 6 along z
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ForceCase. Failures then print the case name instead of raw bytes.
void PrintTo(const ForceCase& c, std::ostream* out) { *out << c.name; }

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheirModeSays) {
    PhysicsScene scene;
    // The mass of 2 separates the modes that divide by mass from those that ignore it; with a mass
    // of 1, Force and Acceleration would give the same speed.
    Rigidbody& body = scene.DynamicBox("Body", Vec3(0, 5, 0), VEC3_ONE, 2.0f);
    body.SetUseGravity(false);
    body.AddForce(Vec3(0, 0, 6), GetParam().mode);
    scene.Step();
    EXPECT_NEAR(body.velocity().z, GetParam().expectedSpeed, 1e-4f);
    // If the push were kept for a second step, the Force case would read 0.1 instead of 0.05.
    scene.Step();
    // Forces and accelerations last one step only.
    EXPECT_NEAR(body.velocity().z, GetParam().expectedSpeed, 1e-4f);
}

// Expected speeds from a push of 6: Force 6 / 2 / 60 = 0.05, Acceleration 6 / 60 = 0.1, Impulse 6
// / 2 = 3, VelocityChange 6. The names become part of the test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 6.0f / 2.0f / 60.0f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 6.0f / 60.0f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 3.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 6.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, ForceOffCentreAlsoTurnsTheBody) {
    Rigidbody& body = scene.DynamicBox("Body", Vec3(0, 5, 0));
    body.SetUseGravity(false);
    body.AddForceAtPosition(Vec3(0, 0, 1), body.worldCenterOfMass() + Vec3(0, 0.5f, 0), ForceMode::Impulse);
    scene.Step();
    // The offset does not reduce the push: the centre of mass gains the full speed and the spin
    // comes on top.
    EXPECT_NEAR(body.velocity().z, 1.0f, 1e-4f);
    // r x F = (0, 0.5, 0) x (0, 0, 1) = (0.5, 0, 0): a turn about +x.
    EXPECT_GT(body.angularVelocity().x, 0.1f);
}

TEST_F(RigidbodyTest, AngularSpeedIsCappedByMaxAngularVelocity) {
    Rigidbody& body = scene.DynamicBox("Body", Vec3(0, 5, 0));
    body.SetUseGravity(false);
    // Drag would slow the spin below the cap and hide whether the cap itself holds.
    body.SetAngularDrag(0.0f);
    body.SetMaxAngularVelocity(30.0f);
    body.SetAngularVelocity(Vec3(50, 0, 0));
    // Read before any step: the setter has already cut 50 down to 30.
    EXPECT_NEAR(body.angularVelocity().x, 30.0f, 1e-3f);
    // Uncapped, this would bring the spin to 130, so the limit must also hold for speed gained
    // during a step.
    body.AddTorque(Vec3(100, 0, 0), ForceMode::VelocityChange);
    scene.Step();
    EXPECT_NEAR(glm::length(body.angularVelocity()), 30.0f, 1e-3f);
}

TEST_F(RigidbodyTest, BodyConstrainedToThePlayPlaneStaysInIt) {
    // The tilt axis lies diagonally between x and z, so the slope's surface also pushes sideways
    // along x, against the frozen axis.
    scene.Box("Slope", Vec3(0, 0, 0), Vec3(4, 0.2f, 10)).transform().SetRotation(
        glm::angleAxis(glm::radians(20.0f), glm::normalize(Vec3(1, 0, 1))));
    // Starting at x = 0.3 rather than 0 means a body snapped back to the origin would fail the
    // test.
    Rigidbody& body = scene.DynamicBox("Body", Vec3(0.3f, 2, 0));
    body.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY |
                        RigidbodyConstraints::FreezeRotationZ);
    // The velocity and the torque below both ask for motion on frozen axes as well as free ones;
    // only the free parts may survive.
    body.SetVelocity(Vec3(5, 0, 1));
    body.AddTorque(Vec3(3, 3, 3), ForceMode::VelocityChange);
    scene.Step(120);
    EXPECT_FLOAT_EQ(body.transform().position().x, 0.3f);
    // Frozen axes are compared exactly, since they must read zero and not just a small remainder.
    EXPECT_EQ(body.velocity().x, 0.0f);
    EXPECT_EQ(body.angularVelocity().y, 0.0f);
    EXPECT_EQ(body.angularVelocity().z, 0.0f);
    EXPECT_LT(body.transform().position().y, 1.5f);  // it did fall and slide, within the plane
}

TEST_F(RigidbodyTest, KinematicPlatformCarriesABox) {
    Rigidbody& platform = scene.DynamicBox("Platform", Vec3(0, 0, 0), Vec3(6, 0.5f, 6));
    platform.SetKinematic(true);
    // The platform's top is at 0.25 and the box reaches 0.5 below its centre, so it starts 0.01
    // above contact and settles in the steps below.
    Rigidbody& box = scene.DynamicBox("Box", Vec3(0, 0.76f, 0));
    scene.Step(30);
    const Vec3 start = box.transform().position();
    for (int i = 0; i < 60; ++i) {
        // The target is worked out from the current position, so each move needs its own step.
        // Moves of 1/60 m make 1 m/s, or 1 m over the loop.
        platform.MovePosition(platform.position() + Vec3(0, 0, 1.0f / 60.0f));
        scene.Step();
    }
    EXPECT_NEAR(platform.position().z, 1.0f, 1e-4f);
    // Friction (0.6 against 0.6) takes the box up to the platform's 1 m/s: it slips 1 / (2 * 0.6 * g) behind.
    EXPECT_NEAR(box.transform().position().z - start.z, 1.0f - 1.0f / (2.0f * 0.6f * 9.81f), 0.02f);
    EXPECT_NEAR(box.velocity().z, 1.0f, 0.1f);
    // A kinematic body does not fall.
    EXPECT_FLOAT_EQ(platform.position().y, 0.0f);
}

TEST_F(RigidbodyTest, MoveRotationTurnsAKinematicBodyOverOneStep) {
    Rigidbody& body = scene.DynamicBox("Spinner", Vec3(0, 2, 0));
    body.SetKinematic(true);
    const Quat target = glm::angleAxis(glm::radians(30.0f), VEC3_RIGHT);
    body.MoveRotation(target);
    scene.Step();
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::fabs(glm::dot(body.transform().rotation(), target)), 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, FreezeAndUnfreezeRestoreTheSavedVelocities) {
    Rigidbody& body = scene.DynamicBox("Body", Vec3(0, 50, 0));
    body.SetVelocity(Vec3(0, 2, 3));
    body.SetAngularVelocity(Vec3(1, 0, 0));
    scene.Step();
    // Taken after a step, so these are values the simulation produced, with gravity already in the
    // y speed.
    const Vec3 velocity = body.velocity();
    const Vec3 spin = body.angularVelocity();
    const Vec3 position = body.transform().position();

    body.SetKinematic(true, VelocityOnSwitch::Keep);
    scene.Step(30);
    EXPECT_EQ(body.transform().position(), position) << "a frozen body stands still";
    // While frozen the body reports zero, not the velocity it has put by.
    EXPECT_EQ(body.velocity(), VEC3_ZERO);

    body.SetKinematic(false, VelocityOnSwitch::Keep);
    // Restored by the switch itself, before any step, hence the exact comparison.
    EXPECT_EQ(body.velocity(), velocity);
    EXPECT_EQ(body.angularVelocity(), spin);

    // The caller's own choice: zero on the way in, then its saved values set after unfreezing.
    body.SetKinematic(true);
    // Without Keep the earlier velocity is dropped, so the body starts again from zero.
    body.SetKinematic(false);
    EXPECT_EQ(body.velocity(), VEC3_ZERO);
    body.SetVelocity(velocity);
    EXPECT_EQ(body.velocity(), velocity);
}

TEST_F(RigidbodyTest, ChildCollidersFormOneCompoundBody) {
    SceneObject& root = scene.engine().CreateObject("Dumbbell");
    root.transform().SetPosition(Vec3(0, 3, 0));
    Rigidbody& body = *root.AddComponent<Rigidbody>();
    body.SetMass(2.0f);
    scene.Box("Left", Vec3(0, 3, -1), VEC3_ONE, &root.transform());
    SceneObject& right = scene.Box("Right", Vec3(0, 3, 1), VEC3_ONE, &root.transform());
    // The box has no Rigidbody of its own, so it attaches to the one on its parent.
    EXPECT_EQ(right.GetComponent<BoxCollider>()->attachedRigidbody(), &body);
    // Equal boxes at local z of -1 and +1 balance at the body's origin.
    EXPECT_NEAR(glm::distance(body.centerOfMass(), VEC3_ZERO), 0.0f, 1e-5f);

    scene.Ground();
    scene.Step(120);
    // Resting on both ends: the compound is 1 high, centred at y = 0.5.
    EXPECT_NEAR(root.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(right.transform().position().z - root.transform().position().z, 1.0f, 1e-4f);

    // A child collider that moves relative to the body moves the compound (and its centre of mass).
    right.transform().SetLocalPosition(Vec3(0, 0, 3));
    scene.Step();
    // The boxes are now at z = -1 and z = 3, so the centre is (-1 + 3) / 2 = 1.
    EXPECT_NEAR(body.centerOfMass().z, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, DensityGivesMassFromTheColliderVolume) {
    Rigidbody& body = scene.DynamicBox("Block", Vec3(0, 3, 0), Vec3(1, 2, 3));
    body.SetDensity(10.0f);
    // The volume is 1 * 2 * 3 = 6, times 10 gives 60. No step is needed for the mass to change.
    EXPECT_NEAR(body.mass(), 60.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ADeactivatedBodyLeavesTheSimulationAndComesBack) {
    Rigidbody& body = scene.DynamicBox("Body", Vec3(0, 10, 0));
    body.sceneObject().SetActive(false);
    scene.Step(30);
    EXPECT_FLOAT_EQ(body.transform().position().y, 10.0f);
    body.sceneObject().SetActive(true);
    scene.Step(30);
    // Half a second of fall covers about 1.23 m, which puts the body near 8.77.
    EXPECT_LT(body.transform().position().y, 9.0f);
}

}  // namespace
}  // namespace Vantoro::Engine::Testing
