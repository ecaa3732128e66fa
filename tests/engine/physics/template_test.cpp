// Physics components built from a template: every documented field lands on its component, and the
// simulation acts on what was read.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/assets/template_library.h"
#include "engine/math/rotation.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_components.h"
#include "engine/platform/log.h"
#include "engine/assets/component_registry.h"
#include "support/physics_scene.h"

namespace Vantoro::Engine::Testing {
namespace {

// A kinematic frame with a motorised wheel hinged to it, a limb on a driven configurable joint
// and a trigger riding along.
const char* const RIG = R"({
  "name": "Rig", "position": [0, 3, 0],
  "components": [
    {"type": "Rigidbody", "fields": {
      "mass": 5, "drag": 0.2, "angularDrag": 0.3, "useGravity": false, "isKinematic": true,
      "maxAngularVelocity": 40, "collisionDetection": "ContinuousDynamic", "interpolation": "Interpolate",
      "constraints": ["FreezePositionX", "FreezeRotationY", "FreezeRotationZ"], "centerOfMass": [0, -0.1, 0.2]}},
    {"type": "BoxCollider", "fields": {
      "center": [0, 0.1, 0], "size": [0.4, -0.2, 1.2],
      "material": {"dynamicFriction": 0.3, "staticFriction": 0.4, "bounciness": 0.5,
                   "frictionCombine": "Minimum", "bounceCombine": "Maximum"}}},
    {"type": "HingeJoint", "fields": {
      "connectedBody": {"ref": "Wheel", "component": "Rigidbody"},
      "anchor": [0, -0.5, 1], "axis": [2, 0, 0],
      "useMotor": true, "motor": {"targetVelocity": 180, "force": 40, "freeSpin": false},
      "useLimits": false, "limits": {"min": -20, "max": 35},
      "useSpring": false, "spring": {"spring": 10, "damper": 2, "targetPosition": 5},
      "breakForce": null, "breakTorque": 900, "enableCollision": true, "enablePreprocessing": false}}
  ],
  "children": [
    {"name": "Wheel", "position": [0, -0.5, 1], "components": [
      {"type": "SphereCollider", "fields": {"radius": 0.4,
        "material": {"dynamicFriction": 0.9, "bounciness": 0.1, "frictionCombine": "Maximum"}}},
      {"type": "Rigidbody", "fields": {"mass": 2, "maxAngularVelocity": 50}}]},
    {"name": "Limb", "position": [0, 0, -1.5], "components": [
      {"type": "CapsuleCollider", "fields": {"center": [0, 0, -0.5], "radius": 0.1, "height": 1, "direction": 2}},
      {"type": "Rigidbody", "fields": {"mass": 1}},
      {"type": "ConfigurableJoint", "fields": {
        "connectedBody": {"ref": "", "component": "Rigidbody"}, "connectedAnchor": [0, 0, -1.5],
        "axis": [1, 0, 0], "secondaryAxis": [0, 2, 0],
        "xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked",
        "angularXMotion": "Free", "angularYMotion": "Locked", "angularZMotion": "Locked",
        "linearLimit": -0.25, "lowAngularXLimit": -60, "highAngularXLimit": 10, "angularYLimit": 15, "angularZLimit": -20,
        "xDrive": {"positionSpring": 100, "positionDamper": 5, "maximumForce": 300},
        "yDrive": {"positionSpring": 110}, "zDrive": {"positionDamper": 7},
        "angularXDrive": {"positionSpring": 2000, "positionDamper": 50, "maximumForce": 1000000},
        "angularYZDrive": {"positionSpring": 60, "positionDamper": 3, "maximumForce": 70},
        "targetPosition": [0, 0.1, 0], "targetVelocity": [0, 0.5, 0],
        "targetRotation": [-40, 0, 0], "targetAngularVelocity": [0, 0, 0.25]}}]},
    {"name": "Sensor", "layer": 9, "position": [0, 0, 5], "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 1, 1]}}]}
  ]
})";

// Builds the rig anew for each test. The tests share one path: the constructor registers the
// component types, stores RIG in the library and instantiates it into the scene, then On fetches
// the component to inspect.
class PhysicsTemplateTest : public ::testing::Test {
protected:
    PhysicsTemplateTest() {
        // The registry is global while the fixture is made once per test, so registering the same
        // types again has to work.
        RegisterPhysicsComponents(ComponentRegistry::Global());
        library.Add("Test/Rig", nlohmann::json::parse(RIG));
        // The template must be added under this key first. ASSERT macros cannot be used in a
        // constructor, so a null result is left for each test to check.
        rig = library.Instantiate(scene.engine(), "Test/Rig");
    }

    template <typename T>
    T& On(const std::string& path) {
        // Paths start at the rig's root, and an empty path gives the root itself. The rig is
        // dereferenced unchecked, which is why tests assert that it is not null before calling
        // this.
        Transform* t = rig->transform().Find(path);
        // Throwing lets the function return a reference; GoogleTest reports the exception as a
        // failure of the running test, with the path in its message.
        if (!t || !t->sceneObject().GetComponent<T>()) throw std::runtime_error("nothing at " + path);
        return *t->sceneObject().GetComponent<T>();
    }

    PhysicsScene scene;
    TemplateLibrary library;
    // Points to the root object made in the scene's engine; the fixture does not delete it.
    SceneObject* rig = nullptr;
};

void ExpectVec(Vec3 actual, Vec3 expected) {
    // Compares by distance, so one tolerance covers the three components together, and a NaN fails
    // too. The actual value is printed because the distance alone would not show which component
    // is off.
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-6f) << actual.x << ", " << actual.y << ", " << actual.z;
}

// Takes all three values so that callers also state what a field left out of the template should
// be.
void ExpectDrive(const JointDrive& drive, float spring, float damper, float maximumForce) {
    EXPECT_FLOAT_EQ(drive.positionSpring, spring);
    EXPECT_FLOAT_EQ(drive.positionDamper, damper);
    EXPECT_FLOAT_EQ(drive.maximumForce, maximumForce);
}

TEST_F(PhysicsTemplateTest, RigidbodyFieldsLand) {
    // Stops here on a failed build, since On would dereference the null pointer.
    ASSERT_NE(rig, nullptr);
    const Rigidbody& body = On<Rigidbody>("");
    EXPECT_FLOAT_EQ(body.mass(), 5.0f);
    EXPECT_FLOAT_EQ(body.drag(), 0.2f);
    EXPECT_FLOAT_EQ(body.angularDrag(), 0.3f);
    EXPECT_FALSE(body.useGravity());
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FLOAT_EQ(body.maxAngularVelocity(), 40.0f);
    EXPECT_EQ(body.collisionDetectionMode(), CollisionDetectionMode::ContinuousDynamic);
    EXPECT_EQ(body.interpolation(), RigidbodyInterpolation::Interpolate);
    // The template lists the constraints as an array of names, and the flags are combined into one
    // value.
    EXPECT_EQ(body.constraints(), RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY |
                                      RigidbodyConstraints::FreezeRotationZ);
    // The centre given in the template wins over one worked out from the shapes: the rig's own
    // BoxCollider is centred at y = 0.1, yet -0.1 is expected.
    ExpectVec(body.centerOfMass(), Vec3(0, -0.1f, 0.2f));
    // Unlisted fields keep their defaults.
    const Rigidbody& wheel = On<Rigidbody>("Wheel");
    EXPECT_FLOAT_EQ(wheel.mass(), 2.0f);
    EXPECT_FLOAT_EQ(wheel.maxAngularVelocity(), 50.0f);
    EXPECT_TRUE(wheel.useGravity());
    EXPECT_FALSE(wheel.isKinematic());
    EXPECT_FLOAT_EQ(wheel.angularDrag(), 0.05f);
}

TEST_F(PhysicsTemplateTest, ColliderFieldsAndMaterialsLand) {
    ASSERT_NE(rig, nullptr);
    const auto& box = On<BoxCollider>("");
    ExpectVec(box.center(), Vec3(0, 0.1f, 0));
    // RIG gives -0.2 for y, and 0.2 is expected.
    ExpectVec(box.size(), Vec3(0.4f, 0.2f, 1.2f));  // a negative edge is read as its length
    EXPECT_FALSE(box.isTrigger());
    EXPECT_FLOAT_EQ(box.material().dynamicFriction, 0.3f);
    EXPECT_FLOAT_EQ(box.material().staticFriction, 0.4f);
    EXPECT_FLOAT_EQ(box.material().bounciness, 0.5f);
    EXPECT_EQ(box.material().frictionCombine, PhysicsMaterialCombine::Minimum);
    EXPECT_EQ(box.material().bounceCombine, PhysicsMaterialCombine::Maximum);

    const auto& sphere = On<SphereCollider>("Wheel");
    EXPECT_FLOAT_EQ(sphere.radius(), 0.4f);
    EXPECT_FLOAT_EQ(sphere.material().dynamicFriction, 0.9f);
    // The wheel's material leaves static friction out. The expected value comes from a
    // default-made material, so this line still holds if that default changes.
    EXPECT_FLOAT_EQ(sphere.material().staticFriction, PhysicsMaterial{}.staticFriction);
    EXPECT_FLOAT_EQ(sphere.material().bounciness, 0.1f);
    EXPECT_EQ(sphere.material().frictionCombine, PhysicsMaterialCombine::Maximum);
    // Also left out of the template; the two combine modes are read separately, so Maximum for
    // friction does not spread to bounce.
    EXPECT_EQ(sphere.material().bounceCombine, PhysicsMaterialCombine::Average);

    const auto& capsule = On<CapsuleCollider>("Limb");
    ExpectVec(capsule.center(), Vec3(0, 0, -0.5f));
    EXPECT_FLOAT_EQ(capsule.radius(), 0.1f);
    EXPECT_FLOAT_EQ(capsule.height(), 1.0f);
    // The template gives the direction as the number 2, which stands for the z axis.
    EXPECT_EQ(capsule.direction(), CapsuleDirection::Z);

    const auto& sensor = On<BoxCollider>("Sensor");
    EXPECT_TRUE(sensor.isTrigger());
    // The layer is set on the object in the template, not in a component's fields.
    EXPECT_EQ(sensor.sceneObject().layer(), 9);
    EXPECT_EQ(sensor.attachedRigidbody(), &On<Rigidbody>("")) << "a child collider without a body rides on the rig";
}

TEST_F(PhysicsTemplateTest, HingeFieldsLand) {
    ASSERT_NE(rig, nullptr);
    const auto& hinge = On<HingeJoint>("");
    // The wheel is a child that comes after this joint in RIG, so the reference can only be
    // resolved once the children exist.
    EXPECT_EQ(hinge.connectedBody(), &On<Rigidbody>("Wheel"));
    ExpectVec(hinge.anchor(), Vec3(0, -0.5f, 1));
    // The template gives [2, 0, 0]; the axis is brought to unit length.
    ExpectVec(hinge.axis(), VEC3_RIGHT);
    // RIG gives no connected anchor for this joint, so it stays automatic, unlike the limb's
    // joint.
    EXPECT_TRUE(hinge.autoConfigureConnectedAnchor());
    EXPECT_TRUE(hinge.useMotor());
    EXPECT_FLOAT_EQ(hinge.motor().targetVelocity, 180.0f);
    EXPECT_FLOAT_EQ(hinge.motor().force, 40.0f);
    EXPECT_FALSE(hinge.motor().freeSpin);
    // Limits and spring are switched off, yet their values must still be stored, so that turning
    // them on later finds the numbers from the template.
    EXPECT_FALSE(hinge.useLimits());
    EXPECT_FLOAT_EQ(hinge.limits().min, -20.0f);
    EXPECT_FLOAT_EQ(hinge.limits().max, 35.0f);
    EXPECT_FALSE(hinge.useSpring());
    EXPECT_FLOAT_EQ(hinge.spring().spring, 10.0f);
    EXPECT_FLOAT_EQ(hinge.spring().damper, 2.0f);
    EXPECT_FLOAT_EQ(hinge.spring().targetPosition, 5.0f);
    // JSON has no number for infinity, so null takes that role. The other break limit, 900, shows
    // that the two are read independently.
    EXPECT_EQ(hinge.breakForce(), JOINT_UNBREAKABLE) << "null reads as unbreakable";
    EXPECT_FLOAT_EQ(hinge.breakTorque(), 900.0f);
    EXPECT_TRUE(hinge.enableCollision());
    EXPECT_FALSE(hinge.enablePreprocessing());
}

TEST_F(PhysicsTemplateTest, ConfigurableJointFieldsLand) {
    ASSERT_NE(rig, nullptr);
    const auto& joint = On<ConfigurableJoint>("Limb");
    EXPECT_EQ(joint.connectedBody(), &On<Rigidbody>("")) << "an empty path names the template's root";
    ExpectVec(joint.connectedAnchor(), Vec3(0, 0, -1.5f));
    EXPECT_FALSE(joint.autoConfigureConnectedAnchor()) << "a given connected anchor is kept";
    // Given as [0, 2, 0] and brought to unit length, like the hinge axis.
    ExpectVec(joint.secondaryAxis(), VEC3_UP);
    // The template frees only rotation about x. Going through all axes for both kinds of motion
    // catches a field that lands on the wrong axis.
    for (auto axis : {ConfigurableJoint::X, ConfigurableJoint::Y, ConfigurableJoint::Z}) {
        EXPECT_EQ(joint.linearMotion(axis), ConfigurableJointMotion::Locked);
        EXPECT_EQ(joint.angularMotion(axis),
                  axis == ConfigurableJoint::X ? ConfigurableJointMotion::Free : ConfigurableJointMotion::Locked);
    }
    // Given as -0.25: a linear limit is a distance, so the sign is dropped. The angular z limit
    // below goes from -20 to 20 in the same way.
    EXPECT_FLOAT_EQ(joint.linearLimit(), 0.25f);
    // The x limits are the two ends of a range, so the minus sign is kept here.
    EXPECT_FLOAT_EQ(joint.lowAngularXLimit(), -60.0f);
    EXPECT_FLOAT_EQ(joint.highAngularXLimit(), 10.0f);
    EXPECT_FLOAT_EQ(joint.angularYLimit(), 15.0f);
    EXPECT_FLOAT_EQ(joint.angularZLimit(), 20.0f);
    // The default force limit, expected wherever a drive in the template leaves out maximumForce.
    const float unbounded = JointDrive{}.maximumForce;
    ExpectDrive(joint.linearDrive(ConfigurableJoint::X), 100.0f, 5.0f, 300.0f);
    // The y drive lists only a spring and the z drive only a damper. The missing numbers must be 0
    // and not be taken over from the x drive.
    ExpectDrive(joint.linearDrive(ConfigurableJoint::Y), 110.0f, 0.0f, unbounded);
    ExpectDrive(joint.linearDrive(ConfigurableJoint::Z), 0.0f, 7.0f, unbounded);
    ExpectDrive(joint.angularXDrive(), 2000.0f, 50.0f, 1e6f);
    ExpectDrive(joint.angularYZDrive(), 60.0f, 3.0f, 70.0f);
    ExpectVec(joint.targetPosition(), Vec3(0, 0.1f, 0));
    ExpectVec(joint.targetVelocity(), Vec3(0, 0.5f, 0));
    // The template gives Euler angles in degrees while the joint holds a quaternion, so the check
    // uses the angle between the two rotations.
    EXPECT_NEAR(Angle(joint.targetRotation(), QuatFromEuler(Vec3(-40, 0, 0))), 0.0f, 1e-3f);
    ExpectVec(joint.targetAngularVelocity(), Vec3(0, 0, 0.25f));
}

TEST_F(PhysicsTemplateTest, TheSimulationRunsOnTheFieldsRead) {
    ASSERT_NE(rig, nullptr);
    // Added before the first step, so the log is in place when the ball reaches the trigger.
    auto* sensorLog = rig->transform().Find("Sensor")->sceneObject().AddComponent<ContactLog>();
    // The sensor spans y from 2.5 to 3.5. A ball of radius 0.2 dropped from 5 touches it at 3.7
    // after about 0.51 s and leaves it at 2.3 after about 0.74 s, so the 1.5 s run below covers
    // both events.
    Rigidbody& ball = scene.DynamicSphere("Ball", Vec3(0, 5, 5), 0.2f);
    scene.Step(90);

    // The motor turns the rig at +180 degrees a second relative to the wheel: the wheel turns back.
    const Rigidbody& wheel = On<Rigidbody>("Wheel");
    // The body's spin is in radians per second, so 180 degrees becomes about -3.14. The rig is
    // kinematic and cannot turn, which leaves all of the motion to the wheel.
    EXPECT_NEAR(wheel.angularVelocity().x, -glm::radians(180.0f), 0.05f);
    // The hinge reports degrees per second and keeps the motor's sign, opposite to the wheel's own
    // spin.
    EXPECT_NEAR(On<HingeJoint>("").velocity(), 180.0f, 3.0f);
    // The hinge anchor is at the wheel's centre, (0, 3 - 0.5, 1), so the wheel spins in place. It
    // uses gravity, so without the hinge it would have fallen.
    EXPECT_NEAR(glm::distance(wheel.position(), Vec3(0, 2.5f, 1)), 0.0f, 1e-3f) << "the hinge holds the wheel";
    EXPECT_NEAR(glm::distance(rig->transform().position(), Vec3(0, 3, 0)), 0.0f, 1e-5f) << "kinematic rig stays put";

    // The limb's drive holds it 40 degrees down from where it was built, its pivot on the rig.
    const Transform& limb = On<Rigidbody>("Limb").transform();
    // The capsule extends along local -z from the pivot, so that direction's y is -sin(40
    // degrees), about -0.643. The drive is a spring working against gravity, which is why some sag
    // is allowed.
    EXPECT_NEAR(limb.TransformDirection(Vec3(0, 0, -1)).y, -std::sin(glm::radians(40.0f)), 0.01f);
    // The pivot is the rig's position plus the connected anchor. The joint's target position of y
    // = 0.1 does not shift it, because the linear motions are locked.
    EXPECT_NEAR(glm::distance(limb.position(), Vec3(0, 3, -1.5f)), 0.0f, 2e-3f);

    // The ball falls through the trigger, which hears it.
    EXPECT_LT(ball.position().y, 2.0f);
    const ContactLog::Entry* enter = sensorLog->First("trigger enter");
    // The entry is read on the next line, so a missing event has to end the test here.
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->other, "Ball");
    EXPECT_NE(sensorLog->First("trigger exit"), nullptr);
}

// Fields of the wrong shape are logged and leave the value as it was; the tree is still built.
TEST_F(PhysicsTemplateTest, FieldsOfTheWrongShapeAreLoggedAndSkipped) {
    using Check = std::function<bool(SceneObject&)>;
    // Each case holds one field of the wrong shape and a check that the value it would have set is
    // still the default.
    struct Case {
        const char* field;  // named in the logged line
        const char* type;
        const char* fields;
        Check unchanged;
    } cases[] = {
        {"freeSpin", "HingeJoint", R"({"motor": {"freeSpin": 1, "force": 5}})",
         [](SceneObject& o) {
             const JointMotor& motor = o.GetComponent<HingeJoint>()->motor();
             // The number 1 is not accepted as a boolean. The force beside it is still read, so
             // one bad field does not discard the rest of its group.
             return !motor.freeSpin && motor.force == 5.0f;
         }},
        {"collisionDetection", "Rigidbody", R"({"collisionDetection": "Sideways"})",
         [](SceneObject& o) {
             // An unknown name leaves the default mode; it does not fall to some nearest match.
             return o.GetComponent<Rigidbody>()->collisionDetectionMode() == CollisionDetectionMode::Discrete;
         }},
        {"constraints", "Rigidbody", R"({"constraints": "FreezeAll"})",
         [](SceneObject& o) { return o.GetComponent<Rigidbody>()->constraints() == RigidbodyConstraints::None; }},
        {"direction", "CapsuleCollider", R"({"direction": 5})",
         [](SceneObject& o) { return o.GetComponent<CapsuleCollider>()->direction() == CapsuleDirection::Y; }},
        {"frictionCombine", "SphereCollider", R"({"material": {"frictionCombine": "Most"}})",
         [](SceneObject& o) {
             return o.GetComponent<SphereCollider>()->material().frictionCombine == PhysicsMaterialCombine::Average;
         }},
        {"xMotion", "ConfigurableJoint", R"({"xMotion": "Wobbly"})",
         [](SceneObject& o) {
             // Free is the default, so a joint whose motion could not be read does not hold that
             // axis.
             return o.GetComponent<ConfigurableJoint>()->linearMotion(ConfigurableJoint::X) ==
                    ConfigurableJointMotion::Free;
         }},
    };
    std::vector<std::string> log;
    // The lambda captures nothing, so it can be passed as a plain function; the vector reaches it
    // through the void pointer. Each line is copied into a string because a view does not own its
    // text.
    Log::SetObserver([](LogLevel, std::string_view line, void* out) {
        static_cast<std::vector<std::string>*>(out)->emplace_back(line);
    }, &log);
    for (const auto& c : cases) {
        // Adds the field's name to failures in this round, as the checks are the same lines for
        // every case.
        SCOPED_TRACE(c.field);
        // Emptied so that a line from an earlier case cannot satisfy this one.
        log.clear();
        nlohmann::json components = nlohmann::json::array();
        nlohmann::json body;
        body["type"] = "Rigidbody";
        // Joints and colliders get a Rigidbody listed before them. The Rigidbody cases skip this,
        // or the object would list two and the check might read the wrong one.
        if (std::string(c.type) != "Rigidbody") components.push_back(body);
        nlohmann::json component;
        component["type"] = c.type;
        component["fields"] = nlohmann::json::parse(c.fields);
        components.push_back(component);
        // Every round uses the same key, so the test relies on Add replacing the template of the
        // round before.
        library.Add("Test/Odd", nlohmann::json::object({{"name", "Odd"}, {"components", components}}));
        SceneObject* odd = nullptr;
        // A bad field must not stop the build: no exception is allowed, and the object has to
        // exist for the checks below.
        EXPECT_NO_THROW(odd = library.Instantiate(scene.engine(), "Test/Odd"));
        ASSERT_NE(odd, nullptr);
        EXPECT_TRUE(c.unchanged(*odd));
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
            // Both parts must be in the same line; a marker in one line and the field's name in
            // another do not count.
            return line.find(">>") != std::string::npos && line.find(c.field) != std::string::npos;
        })) << "nothing logged";
    }
    Log::SetObserver(nullptr, nullptr);
}

TEST_F(PhysicsTemplateTest, AngularXLimitsAreReadInOrder) {
    library.Add("Test/Swapped", nlohmann::json::parse(R"({"components": [{"type": "Rigidbody"},
        {"type": "ConfigurableJoint", "fields": {"lowAngularXLimit": 30, "highAngularXLimit": -45}}]})"));
    const auto& joint = *library.Instantiate(scene.engine(), "Test/Swapped")->GetComponent<ConfigurableJoint>();
    // The template gives low = 30 and high = -45. The two are swapped into order, giving -45 to
    // 30; neither value is changed or dropped.
    EXPECT_FLOAT_EQ(joint.lowAngularXLimit(), -45.0f);
    EXPECT_FLOAT_EQ(joint.highAngularXLimit(), 30.0f);
}

}  // namespace
}  // namespace Vantoro::Engine::Testing
