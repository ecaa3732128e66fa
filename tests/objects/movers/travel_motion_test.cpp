// The carriage's travel along its path: the speed ramp, braking, the turns at each end.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "objects/movers/travel_motion.h"

namespace Vantoro::Objects {
namespace {

constexpr float DT = 1.0f / 60.0f;

// Plays the part of the unit that owns the carriage. The motion keeps speed and direction but only
// returns a displacement, so the position has to be added up here and passed in again on the next
// step.
struct Ride {
    TravelMotion motion;
    Engine::Vec3 carriage{0.0f};
    bool Step() {
        const TravelMotion::Step step = motion.Advance(DT, carriage);
        carriage += step.displacement;
        return step.turned;
    }
};

TEST(TravelMotion, ARampReachesCruisingSpeedAfterAccellTimeFromRest) {
    Ride ride;
    // The settings are start delay, cruising speed and ramp time, followed by the two ends of the
    // path. Speed 2 over a ramp of 1 s gains 2 per second, so 30 steps of 1/60 s give 1.
    ride.motion.Start({0.0f, 2.0f, 1.0f}, {0, 0, 0}, {0, 0, 20});
    EXPECT_FLOAT_EQ(ride.motion.speed, 0.0f);
    for (int i = 0; i < 30; ++i) ride.Step();
    EXPECT_NEAR(ride.motion.speed, 1.0f, 1e-4f) << "half the ramp time, half the speed";
    EXPECT_EQ(ride.motion.accelling, 1);
    for (int i = 0; i < 31; ++i) ride.Step();  // the ramp's sum of steps may fall a rounding short
    EXPECT_FLOAT_EQ(ride.motion.speed, 2.0f);
    EXPECT_EQ(ride.motion.accelling, 0);
}

// Braking starts within the braking distance of the end, and the turn comes only at rest, close
// to the end and never past it.
TEST(TravelMotion, ARampBrakesNearTheEndAndTurnsOnlyAtRest) {
    struct Case {
        const char* name;
        float speed;
        float accellTime;
    };
    for (const Case& c : {Case{"slow", 1.0f, 0.5f}, Case{"fast", 4.0f, 1.0f}, Case{"long ramp", 2.0f, 2.0f}}) {
        SCOPED_TRACE(c.name);
        Ride ride;
        ride.motion.Start({0.0f, c.speed, c.accellTime}, {0, 0, 0}, {0, 0, 10});
        // Distance covered while slowing evenly from cruising speed to rest: 0.25 for the slow
        // case, 2 for the other two.
        const float brakingDistance = 0.5f * c.speed * c.accellTime;
        float farthest = 0.0f;
        bool turned = false;
        // Gives up after 30 simulated seconds, so a motion that fails to turn ends in the
        // assertion below instead of looping forever. The slow case needs about 10.5 s.
        for (int i = 0; i < 60 * 30 && !turned; ++i) {
            const int before = ride.motion.accelling;
            const float speedBefore = ride.motion.speed;
            turned = ride.Step();
            farthest = std::max(farthest, ride.carriage.z);
            // Going from 0 to -1 marks the step in which cruising became braking. One step of
            // travel is allowed on top, since the position is read after that step.
            if (before == 0 && ride.motion.accelling == -1) {
                EXPECT_LE(10.0f - ride.carriage.z, brakingDistance + c.speed * DT);
            }
            if (turned) {
                // accel * DT is the speed lost in one braking step, about 0.067 in the fast case,
                // so the step before the turn must have been the last bit of braking.
                EXPECT_LE(speedBefore, ride.motion.accel * DT + 1e-4f) << "turned while still moving";
            }
        }
        ASSERT_TRUE(turned);
        EXPECT_EQ(ride.motion.direction, -1);
        EXPECT_FLOAT_EQ(ride.motion.speed, 0.0f);
        // Braking is decided on the distance before the step's travel: at most one step past.
        EXPECT_LE(farthest, 10.0f + c.speed * DT + 1e-4f) << "overshot";
        EXPECT_GT(farthest, 10.0f - 0.05f * c.speed) << "it came close to the end";
    }
}

TEST(TravelMotion, WithoutARampItTurnsWithinOneStepOfTheEndWithoutPassingIt) {
    Ride ride;
    ride.motion.Start({0.0f, 3.0f, 0.0f}, {0, 0, 0}, {0, 0, 5});
    EXPECT_FLOAT_EQ(ride.motion.speed, 3.0f) << "full speed from the first step";
    float farthest = 0.0f;
    int turns = 0;
    for (int i = 0; i < 60 * 5; ++i) {
        if (ride.Step()) ++turns;
        farthest = std::max(farthest, ride.carriage.z);
        EXPECT_GE(ride.carriage.z, -1e-3f) << "never past the start either";
    }
    EXPECT_LE(farthest, 5.0f);
    EXPECT_GT(farthest, 5.0f - 3.0f * DT);
    // One leg of 5 at speed 3 takes about 1.67 s, so 5 s hold two sure turns and a third that may
    // fall just outside.
    EXPECT_GE(turns, 2) << "back and forth";
}

TEST(TravelMotion, TheStartDelayHoldsTheCarriageOnceAndAHandleOnTheStartGivesNoPath) {
    Ride ride;
    ride.motion.Start({0.5f, 1.0f, 0.0f}, {0, 0, 0}, {0, 0, 5});
    // The delay of 0.5 s is 30 steps, so after 29 the carriage must still stand at the start.
    // After 60 steps it has had about half a second at speed 1, hence the 0.4 below.
    for (int i = 0; i < 29; ++i) ride.Step();
    EXPECT_FLOAT_EQ(ride.carriage.z, 0.0f);
    for (int i = 0; i < 31; ++i) ride.Step();
    EXPECT_GT(ride.carriage.z, 0.4f);

    Ride still;
    // A path this short counts as none: directionVector stays zero and is not normalised from a
    // nearly zero length, which would send the carriage off in a meaningless direction.
    still.motion.Start({0.0f, 1.0f, 0.0f}, {0, 1, 0}, {0, 1, 0.000001f});
    // Start does not touch the ride's own position, so the carriage has to be put on the start by
    // hand.
    still.carriage = {0, 1, 0};
    for (int i = 0; i < 60; ++i) still.Step();
    EXPECT_FLOAT_EQ(glm::length(still.motion.directionVector), 0.0f);
    EXPECT_EQ(still.carriage, Engine::Vec3(0, 1, 0));
}

}  // namespace
}  // namespace Vantoro::Objects
