// The drive on flat ground: throttle, the speed limit, brake lock and reverse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bike/torque_curve.h"
#include "bike_fixture.h"

namespace Vantoro::Gameplay::Bike::Testing {
namespace {

using MotorDriveTest = BikeOnFlat;

TEST_F(MotorDriveTest, ThrottleFromStandstillStartsAtFullTorqueAndFallsWithSpeed) {
    BikeMotor& motor = rig.motor();
    rig.Drive(1, 0, 0, 0);
    rig.Frames(1);
    EXPECT_TRUE(rig.wheel(false).onTheGround);
    // Torque falls as speed rises, so it has to be read after a single frame, before the bike has
    // picked up speed.
    EXPECT_GT(motor.torque, 0.9f * motor.maxTorque) << "barely rolling: close to the full torque";
    float fastest = 0.0f;
    for (int i = 0; i < 240; ++i) {
        rig.Frames(1);
        fastest = std::max(fastest, ForwardSpeed());
    }
    EXPECT_GT(fastest, 0.8f * motor.maxSpeed);
    // Near top speed the torque must be in the lowest quarter of its range, yet never under
    // minTorque.
    EXPECT_LT(motor.torque, motor.minTorque + 0.25f * (motor.maxTorque - motor.minTorque));
    EXPECT_GE(motor.torque, motor.minTorque - 1e-3f);
}

TEST_F(MotorDriveTest, AboveTheSpeedLimitTheMotorAddsNothing) {
    BikeMotor& motor = rig.motor();
    motor.maxSpeed = 6.0f;
    rig.Drive(1, 0, 0, 0);
    float fastest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        rig.Frames(1);
        fastest = std::max(fastest, ForwardSpeed());
    }
    // The lower bound shows that the bike really came near the limit; without it a bike that
    // hardly moved would pass the check below.
    EXPECT_GT(fastest, 5.0f);
    EXPECT_LT(fastest, 6.6f) << "the push stops once the frame is at the limit";
}

TEST_F(MotorDriveTest, BrakingAboveThreeLocksBothWheelsAndBleedsSpeed) {
    // Eight is well above the speed of three where braking locks the wheels, and leaves enough to
    // lose in the half second below.
    rig.Drive(1, 0, 0, 0);
    while (ForwardSpeed() < 8.0f) rig.Frames(1);
    const float before = ForwardSpeed();
    rig.Drive(0, 1, 0, 0);
    rig.Frames(1);
    EXPECT_TRUE(rig.motor().isBreaking);
    // Locked at every step; within the step the ground can only turn it a little again.
    const float rolling = before / rig.motor().rearWheelRadius;
    // A wheel that rolls without slipping turns at speed over radius. Less than half that rate
    // means it is being held, not just slowing with the bike.
    EXPECT_LT(rig.body("WheelBackPhysical").angularVelocity().x, 0.5f * rolling);
    rig.Seconds(0.5f);
    EXPECT_LT(ForwardSpeed(), before - 2.0f);
}

TEST_F(MotorDriveTest, BrakeAtStandstillReversesSlowly) {
    BikeMotor& motor = rig.motor();
    // The same input as for braking: below the locking speed it drives the bike backwards, so
    // isBreaking stays false.
    rig.Drive(0, 1, 0, 0);
    float fastestBack = 0.0f;
    for (int i = 0; i < 180; ++i) {
        rig.Frames(1);
        // Forward is +z, so the speed is negated to track the fastest backward motion.
        fastestBack = std::max(fastestBack, -ForwardSpeed());
    }
    EXPECT_FALSE(motor.isBreaking);
    // Reverse is limited to a fifth of maxSpeed. With a maxSpeed of 10, for example, the result
    // must lie between 1 and 2.5.
    EXPECT_GT(fastestBack, 0.5f * motor.maxSpeed / 5.0f);
    EXPECT_LT(fastestBack, motor.maxSpeed / 5.0f + 0.5f);
}

TEST_F(MotorDriveTest, NothingDrivesWhileTheRiderIsDownOrTheWorldFrozen) {
    for (bool dead : {true, false}) {
        // Each pass sets exactly one of the two flags, so each has to stop the drive by itself.
        rig.session().dead = dead;
        rig.session().freezed = !dead;
        rig.Drive(1, 0, 1, 0);
        rig.Seconds(1.0f);
        EXPECT_LT(std::abs(ForwardSpeed()), 0.2f) << (dead ? "dead" : "frozen");
    }
}

}  // namespace
}  // namespace Vantoro::Gameplay::Bike::Testing
