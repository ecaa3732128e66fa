// Boost pads and the held boost: time adds up, each pad pushes in its own run, a frozen world
// uses none of it, and a rebuild or retry clears it.
#include <gtest/gtest.h>

#include "bike_fixture.h"
#include "core/events/event_manager.h"
#include "core/events/event_names.h"

namespace Vantoro::Gameplay::Bike::Testing {
namespace {

using BoostTest = BikeOnFlat;

TEST_F(BoostTest, TwoPadsAddTheirTimesAndPushSideBySide) {
    BikeMotor& motor = rig.motor();
    // The first number scales the pad's time: 1.0 and 0.5 together give 1.5 times boostTime, each
    // in a routine of its own.
    Core::EventManager::Trigger(Core::Events::BOOST, 1.0f, 1.0f);
    Core::EventManager::Trigger(Core::Events::BOOST, 0.5f, 1.0f);
    EXPECT_NEAR(motor.totalBoostTime, 1.5f * motor.boostTime, 0.05f);
    EXPECT_EQ(motor.boostRoutines.size(), 2u);
    rig.Seconds(0.5f);
    EXPECT_GT(ForwardSpeed(), 1.0f) << "pushed along the frame without throttle";
    // One run would use about 0.5 s in this half second. Two runs draw on the same total and use
    // about 1 s, so the total must fall below the one-run mark.
    EXPECT_LT(motor.totalBoostTime, 1.5f * motor.boostTime - 0.5f) << "two runs use the time twice as fast";
    rig.Seconds(1.5f * motor.boostTime);
    EXPECT_FLOAT_EQ(motor.totalBoostTime, 0.0f);
}

TEST_F(BoostTest, FreezingPausesPadTimeAndUnfreezingResumesIt) {
    BikeMotor& motor = rig.motor();
    motor.InstantBoost(1.0f, 1.0f);
    rig.Frames(3);
    // The flag is set before the event is raised, so a handler that reads it sees the new state.
    // Unfreezing below keeps the same order.
    rig.session().freezed = true;
    Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
    const float left = motor.totalBoostTime;
    rig.Seconds(1.0f);
    EXPECT_FLOAT_EQ(motor.totalBoostTime, left);
    rig.session().freezed = false;
    Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
    rig.Seconds(0.5f);
    // A single run uses about 0.5 s of pad time here; the bound of 0.4 leaves a few frames for the
    // run to resume.
    EXPECT_LT(motor.totalBoostTime, left - 0.4f);
}

TEST_F(BoostTest, HeldBoostSpendsTheLevelAndRetryEmptiesIt) {
    BikeMotor& motor = rig.motor();
    motor.EnableBoost();
    EXPECT_FALSE(motor.isBoostActive) << "no boost level, no boost";
    motor.boostLevel = 1.0f;
    motor.EnableBoost();
    EXPECT_TRUE(motor.isBoostActive);
    rig.Seconds(0.5f);
    // Held boost spends one unit of level per second, so 1.0 less half a second leaves 0.5.
    EXPECT_NEAR(motor.boostLevel, 0.5f, 0.05f);
    motor.DisableBoost();
    rig.Frames(2);
    EXPECT_FALSE(motor.isBoostActive);
    EXPECT_NEAR(motor.boostLevel, 0.5f, 0.05f) << "released: the rest is kept";
    Core::EventManager::Trigger(Core::Events::RETRY);
    EXPECT_FLOAT_EQ(motor.boostLevel, 0.0f);
}

TEST_F(BoostTest, RebuildStopsEveryBoost) {
    BikeMotor& motor = rig.motor();
    motor.InstantBoost(2.0f, 1.0f);
    rig.Frames(2);
    // The boost is only two frames old, so the zero time, the empty routine list and the zero
    // torque come from the rebuild and not from the boost running out.
    Core::EventManager::Trigger(Core::Events::REBUILD_LEVEL);
    EXPECT_FLOAT_EQ(motor.totalBoostTime, 0.0f);
    EXPECT_TRUE(motor.boostRoutines.empty());
    EXPECT_FLOAT_EQ(motor.torque, 0.0f);
}

}  // namespace
}  // namespace Vantoro::Gameplay::Bike::Testing
