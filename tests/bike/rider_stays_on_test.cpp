// The real rider's crash rules (a hard hit, a contact held for a second) against ordinary riding:
// throttle on the flat, up a 40° ramp and along its top must not throw the rider off any bike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bike/track/riding_rig.h"
#include "engine/math/math_functions.h"
#include "engine/scene/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Bike {
namespace {

const char* const BIKES[] = {"Bikes/DirtBike", "Bikes/ElectroBike", "Bikes/TrialBike", "Bikes/BmxBike"};
constexpr float RAMP_START = 5.0f;
constexpr float RAMP_LENGTH = 6.0f;

TEST(RiderStaysOnTest, TwentySecondsOfThrottleOnTheFlatAndUpA40DegreeRampDoNotCrash) {
    for (const char* bike : BIKES) {
        RidingRig rig;
        // A run-up of 5 m, as a rider takes a climb, then the ramp and its top.
        rig.track().Flat(-10.0f, RAMP_START);
        rig.track().Ramp(RAMP_START, 0.0f, 40.0f, RAMP_LENGTH);
        rig.track().Flat(RAMP_START + RAMP_LENGTH * std::cos(40.0f * Engine::DEG_TO_RAD), 400.0f,
                         RAMP_LENGTH * std::sin(40.0f * Engine::DEG_TO_RAD));
        rig.SpawnBike(bike);
        rig.Seconds(1.0f);
        float furthest = 0.0f;
        for (int frame = 0; frame < 600; ++frame) {
            // Throttle all the way, weight forward when the nose rises well above the ramp, as a rider climbs.
            rig.Drive(1, 0, 0, rig.pitch() > 45.0f ? 1 : 0);
            rig.Frames(1);
            furthest = std::max(furthest, rig.frame().position().z);
        }
        EXPECT_EQ(rig.crashes(), 0) << bike;
        EXPECT_NE(rig.bike()->transform().Find("Frame/Character"), nullptr) << bike << ": still seated on the frame";
        EXPECT_GT(furthest, RAMP_START + RAMP_LENGTH + 2.0f) << bike << " never got over the ramp";
    }
}

}  // namespace
}  // namespace Vantoro::Gameplay::Bike
