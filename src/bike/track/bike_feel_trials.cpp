/*
 * Measures how a bike rides by driving it through scripted trials in simulation. A trial builds
 * its own rig, lays the track, spawns the bike, lets it settle and then steps frame by frame while
 * watching speed, pitch or wheel contact. Since no rig is shared, the trials can run in any order.
 * Loops are bounded by simulated time, so a bike that never meets the goal still ends the trial.
 */
#include "bike/track/bike_feel_trials.h"

#include <algorithm>
#include <cmath>

#include "bike/track/riding_rig.h"
#include "bike/wheel.h"
#include "engine/physics/rigidbody.h"

namespace Vantoro::Gameplay::Bike::Feel {

using Engine::Vec3;

namespace {
constexpr float FRAME = RidingRig::FRAME_TIME;

// Counts motion along z only, in either direction; falling or sliding sideways adds nothing.
float Speed(RidingRig& rig) { return std::fabs(rig.frame().velocity().z); }

// Settles the bike on its wheels before the trial's inputs start.
void Settle(RidingRig& rig) { rig.Seconds(1.0f); }
}  // namespace

float TopSpeed(const std::string& bike) {
    RidingRig rig;
    rig.track().Flat(-10.0f, 600.0f);
    rig.SpawnBike(bike);
    Settle(rig);
    rig.Drive(1, 0, 0, 0);
    float top = 0.0f;
    for (int i = 0; i < static_cast<int>(20.0f / FRAME); ++i) {
        rig.Frames(1);
        // Keeps the peak, so a later drop in speed doesn't lower the result.
        top = std::max(top, Speed(rig));
    }
    return top;
}

std::optional<float> ZeroToTen(const std::string& bike) {
    RidingRig rig;
    rig.track().Flat(-10.0f, 400.0f);
    rig.SpawnBike(bike);
    Settle(rig);
    rig.Drive(1, 0, 0, 0);
    // Counts from 1 because a frame has already passed when the speed is read: reaching 10 in the
    // first frame takes one FRAME, not zero.
    for (int i = 1; i <= static_cast<int>(20.0f / FRAME); ++i) {
        rig.Frames(1);
        if (Speed(rig) >= 10.0f) return static_cast<float>(i) * FRAME;
    }
    return std::nullopt;
}

float LongestWheelie(const std::string& bike) {
    RidingRig rig;
    rig.track().Flat(-10.0f, 400.0f);
    rig.SpawnBike(bike);
    Settle(rig);
    rig.Drive(1, 0, 0, 0);
    rig.Seconds(1.0f);
    // The lift input comes after a second of throttle, so the bike is already rolling.
    rig.Drive(1, 0, 1, 0);
    float longest = 0.0f;
    float current = 0.0f;
    for (int i = 0; i < static_cast<int>(15.0f / FRAME); ++i) {
        rig.Frames(1);
        const bool wheelie = !rig.wheel(true).onTheGround && rig.wheel(false).onTheGround && rig.pitch() < 90.0f;
        // A break starts the count again, so stretches aren't summed: 1.2 s, a touch, then 0.8 s
        // gives about 1.2 s.
        current = wheelie ? current + FRAME : 0.0f;
        longest = std::max(longest, current);
        if (rig.pitch() >= 90.0f) break;  // looped out
    }
    return longest;
}

std::optional<float> BackFlip(const std::string& bike) {
    RidingRig rig;
    rig.track().Flat(-12.0f, 0.0f);
    rig.track().Kicker(0.0f, 30.0f, 2.5f);
    // The landing lies 4 units below the approach, which lengthens the flight.
    rig.track().Flat(2.2f, 60.0f, -4.0f);
    rig.SpawnBike(bike, Vec3(0.0f, 0.0f, -10.0f));
    Settle(rig);
    rig.Drive(1, 0, 0, 0);
    bool airborne = false;
    int takeoff = 0;
    float turned = 0.0f;
    float lastPitch = rig.pitch();
    for (int i = 0; i < static_cast<int>(12.0f / FRAME); ++i) {
        rig.Frames(1);
        const bool inAir = !rig.wheel(true).onTheGround && !rig.wheel(false).onTheGround;
        const float pitch = rig.pitch();
        // The z limit keeps a hop on the approach from counting as the take-off. From here the
        // throttle is released and only the lift input is held.
        if (!airborne && inAir && rig.frame().position().z > 0.5f) {
            airborne = true;
            takeoff = i;
            turned = 0.0f;
            rig.Drive(0, 0, 1, 0);
        } else if (airborne) {
            float delta = pitch - lastPitch;
            // Brings the change back to the short way round when the pitch wraps: from 179 to -179
            // the raw difference is -358, which becomes 2.
            if (delta > 180.0f) delta -= 360.0f;
            if (delta < -180.0f) delta += 360.0f;
            turned += delta;
            // Tested before the landing check, so a turn completed in the landing frame counts.
            // Turning the other way is subtracted.
            if (turned >= 360.0f) return static_cast<float>(i - takeoff) * FRAME;
            if (!inAir) return std::nullopt;
        }
        lastPitch = pitch;
    }
    return std::nullopt;
}

bool ClimbsRamp(const std::string& bike, float degrees) {
    constexpr float RAMP_LENGTH = 5.0f;
    RidingRig rig;
    rig.track().Flat(-12.0f, 0.0f);
    rig.track().Ramp(0.0f, 0.0f, degrees, RAMP_LENGTH);
    const float a = degrees * 3.14159265f / 180.0f;
    // The far end of the slope, where the upper flat begins: at 30 degrees about 4.33 along and
    // 2.5 up.
    const float topZ = RAMP_LENGTH * std::cos(a);
    const float topY = RAMP_LENGTH * std::sin(a);
    rig.track().Flat(topZ, topZ + 20.0f, topY);
    rig.SpawnBike(bike, Vec3(0.0f, 0.0f, -5.0f));
    Settle(rig);
    for (int i = 0; i < static_cast<int>(12.0f / FRAME); ++i) {
        // Throttle; lift the front just before the ramp, then keep the weight forward once the nose
        // points well above the slope.
        const float z = rig.frame().position().z;
        const bool lift = z > -1.8f && z < -0.6f && rig.pitch() < degrees;
        const bool noseHigh = rig.pitch() > degrees + 25.0f;
        rig.Drive(1, 0, lift ? 1 : 0, noseHigh ? 1 : 0);
        rig.Frames(1);
        const Vec3 p = rig.frame().position();
        // Asks for both distance and height, so neither stopping at the edge nor passing below the
        // platform counts as a climb.
        if (p.z > topZ + 1.5f && p.y > topY) return true;
        if (std::fabs(rig.pitch()) > 120.0f) return false;
    }
    return false;
}

float SteepestRamp(const std::string& bike) {
    float steepest = 0.0f;
    // Stops at the first failure, so steeper angles go untried: passing 10 to 35 and failing 40
    // gives 35. Failing at 10 gives 0.
    for (float degrees = 10.0f; degrees <= 70.0f; degrees += 5.0f) {
        if (!ClimbsRamp(bike, degrees)) break;
        steepest = degrees;
    }
    return steepest;
}

FeelRow Measure(const std::string& bike) {
    FeelRow row;
    row.bike = bike;
    row.topSpeed = TopSpeed(bike);
    row.zeroToTen = ZeroToTen(bike);
    row.longestWheelie = LongestWheelie(bike);
    row.backFlip = BackFlip(bike);
    row.steepestRamp = SteepestRamp(bike);
    return row;
}

}  // namespace Vantoro::Gameplay::Bike::Feel
