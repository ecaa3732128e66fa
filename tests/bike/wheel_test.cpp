// Ground contact of the wheels: set while touching, cleared by any contact ending, the direction
// along the ground under the rear wheel.
#include <gtest/gtest.h>

#include <cmath>

#include "bike/track/riding_rig.h"
#include "bike/wheel.h"
#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "engine/math/math_functions.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Bike {
namespace {

using Engine::Vec3;

class WheelTest : public ::testing::Test {
protected:
    // A free sphere of radius 0.3 stands in for the wheel. The front flag is set after the
    // component is added and before the first frame runs.
    Wheel& MakeWheel(Vec3 position, bool front = false) {
        Engine::SceneObject& object = rig.engine().CreateObject("Wheel");
        object.transform().SetPosition(position);
        object.AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
        object.AddComponent<Engine::Rigidbody>();
        auto* wheel = object.AddComponent<Wheel>();
        wheel->front = front;
        return *wheel;
    }
    RidingRig rig;
};

TEST_F(WheelTest, RearWheelOnASlopeKnowsTheWayAlongTheGround) {
    // The ramp begins 5 m behind the origin and 5 * tan(20°), about 1.82 m, below it, so its
    // surface passes through height 0 right under the wheel.
    rig.track().Ramp(-5.0f, -5.0f * std::tan(20.0f * Engine::DEG_TO_RAD), 20.0f, 12.0f);
    Wheel& wheel = MakeWheel(Vec3(0.0f, 0.6f, 0.0f));
    // With x and z frozen the wheel drops straight down and stays there; otherwise it would roll
    // down the slope while the frames run.
    wheel.rigid->SetConstraints(Engine::RigidbodyConstraints::FreezePositionX | Engine::RigidbodyConstraints::FreezePositionZ);
    rig.Frames(20);
    ASSERT_TRUE(wheel.onTheGround);
    const float a = 20.0f * Engine::DEG_TO_RAD;
    // For 20 degrees the direction along the ground is about (0, 0.34, 0.94), pointing uphill
    // towards +z, and the normal's height is the same 0.94.
    EXPECT_NEAR(wheel.wheelDirection.y, std::sin(a), 0.02f);
    EXPECT_NEAR(wheel.wheelDirection.z, std::cos(a), 0.02f);
    EXPECT_NEAR(wheel.groundNormal.y, std::cos(a), 0.02f);
    ASSERT_TRUE(wheel.wheelDir);
    const Vec3 forward = wheel.groundFrame().forward();
    EXPECT_NEAR(forward.y, std::sin(a), 0.02f) << "the WheelDir child looks along the ground";
    EXPECT_TRUE(wheel.groundTransform);
}

TEST_F(WheelTest, AnyContactEndingClearsGroundUntilTheNextContactStep) {
    rig.track().Platform(-2.0f, 0.0f, 0.0f, 0.5f);
    // The slabs meet at z = 0, right under the wheel, so it touches both at once.
    Engine::SceneObject& right = rig.track().Platform(0.0f, 2.0f, 0.0f, 0.5f);
    Wheel& wheel = MakeWheel(Vec3(0.0f, 0.3f, 0.0f), true);
    rig.Frames(10);
    ASSERT_TRUE(wheel.onTheGround);
    right.transform().SetPosition(Vec3(0.0f, -20.0f, 1.0f));
    // Single physics steps from here on: the flag is down for one step and the remaining slab
    // raises it again in the next, so a longer run would step over the moment being checked.
    rig.engine().Tick(rig.engine().time().fixedDeltaTime());
    EXPECT_FALSE(wheel.onTheGround) << "the other contact ended, though one slab still touches";
    rig.engine().Tick(rig.engine().time().fixedDeltaTime());
    EXPECT_TRUE(wheel.onTheGround);
}

TEST_F(WheelTest, RebuildingTheLevelLiftsEveryWheel) {
    rig.track().Flat(-3.0f, 3.0f);
    Wheel& wheel = MakeWheel(Vec3(0.0f, 0.3f, 0.0f));
    rig.Frames(5);
    ASSERT_TRUE(wheel.onTheGround);
    Core::EventManager::Trigger(Core::Events::REBUILD_LEVEL);
    // Checked before another tick, since the wheel still lies on the track and the next contact
    // step could set the flag again.
    EXPECT_FALSE(wheel.onTheGround);
}

}  // namespace
}  // namespace Vantoro::Gameplay::Bike
