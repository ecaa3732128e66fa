// The bike as a physical object over long runs: a drop settles without sinking or jitter, and ten
// minutes of random riding on a thin platform keep every body finite, above the platform and held
// together by its joints.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "bike/track/riding_rig.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Bike {
namespace {

using Engine::Vec3;

const char* const BIKES[] = {"Bikes/DirtBike", "Bikes/ElectroBike", "Bikes/TrialBike", "Bikes/BmxBike"};
const char* const BODIES[] = {"Frame", "Frame/Character", "WheelFront", "WheelBackPhysical", "FrontFork", "BackFork"};

float RestHeight(const char* bike, const char* wheel) {
    RidingRig rig;
    rig.track().Flat(-10.0f, 10.0f);
    rig.SpawnBike(bike);
    rig.Seconds(2.0f);
    return rig.body(wheel).position().y;
}

TEST(BikeStabilityTest, ADropFromThreeMetresSettlesAtRestHeight) {
    for (const char* bike : BIKES) {
        const float rearRest = RestHeight(bike, "WheelBackPhysical");
        const float frontRest = RestHeight(bike, "WheelFront");
        RidingRig rig;
        rig.track().Flat(-10.0f, 10.0f);
        rig.SpawnBike(bike, Vec3(0.0f, 3.0f, 0.0f));
        rig.Seconds(2.0f);
        // Held there frame after frame: no sinking, no jitter.
        for (int frame = 0; frame < 15; ++frame) {
            EXPECT_NEAR(rig.body("WheelBackPhysical").position().y, rearRest, 0.01f) << bike << " frame " << frame;
            EXPECT_NEAR(rig.body("WheelFront").position().y, frontRest, 0.01f) << bike << " frame " << frame;
            rig.Frames(1);
        }
    }
}

// Where each joint's body sits relative to the body it hangs from, on the axes the joint locks.
struct JointProbe {
    const char* body;
    const char* parent;
    Vec3 lockedAxes;  // in the parent's frame; 1 = locked
    Vec3 rest{0.0f};
};

Vec3 Relative(RidingRig& rig, const JointProbe& probe) {
    Engine::Rigidbody& parent = rig.body(probe.parent);
    const Vec3 local = glm::inverse(parent.rotation()) * (rig.body(probe.body).position() - parent.position());
    return local * probe.lockedAxes;
}

float Separation(RidingRig& rig, const JointProbe& probe) { return glm::distance(Relative(rig, probe), probe.rest); }

TEST(BikeStabilityTest, TenMinutesOfRandomRidingStayFiniteAboveThePlatformAndJoined) {
    constexpr float PLATFORM_TOP = 0.0f;
    constexpr float PLATFORM_THICKNESS = 0.2f;
    RidingRig rig;
    rig.track().Platform(-60.0f, 60.0f, PLATFORM_TOP, PLATFORM_THICKNESS);
    rig.track().Platform(-62.0f, -60.0f, 6.0f, 6.2f);  // walls keep the bike on the platform
    rig.track().Platform(60.0f, 62.0f, 6.0f, 6.2f);
    rig.SpawnBike("Bikes/DirtBike");
    // Random input loops the bike over within seconds, which throws a real rider off; this run is
    // about the bike's joints over ten minutes, so the rider stays on.
    rig.KeepRiderOn();
    rig.Seconds(1.0f);
    // Wheel hubs on their forks (the hinge locks all but the spin) and the rider's depth and
    // height on the frame; the suspension slides are left free along their travel.
    std::vector<JointProbe> probes = {{"WheelFront", "FrontFork", Vec3(1.0f, 1.0f, 1.0f)},
                                      {"WheelBackPhysical", "BackFork", Vec3(1.0f, 1.0f, 1.0f)},
                                      {"Frame/Character", "Frame", Vec3(1.0f, 1.0f, 0.0f)}};
    for (JointProbe& probe : probes) probe.rest = Relative(rig, probe);

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> coin(0, 1);
    float worstStretch = 0.0f;
    const int frames = static_cast<int>(600.0f / RidingRig::FRAME_TIME);
    for (int frame = 0; frame < frames; ++frame) {
        if (frame % 15 == 0) rig.Drive(coin(random), coin(random), coin(random), coin(random));
        rig.Frames(1);
        for (const char* path : BODIES) {
            const Engine::Rigidbody& body = rig.body(path);
            const Vec3 p = body.position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << path << " at frame " << frame;
            ASSERT_GT(p.y, PLATFORM_TOP - PLATFORM_THICKNESS) << path << " went through the platform at frame " << frame;
        }
        if (frame % 10 == 0)
            for (const JointProbe& probe : probes) worstStretch = std::max(worstStretch, Separation(rig, probe));
    }
    // Hard hits stretch a joint for a moment; once the bike rests nothing may have crept apart.
    EXPECT_LT(worstStretch, 0.06f);
    rig.Release();
    rig.Seconds(3.0f);
    for (const JointProbe& probe : probes) EXPECT_LT(Separation(rig, probe), 0.02f) << probe.body;
}

}  // namespace
}  // namespace Vantoro::Gameplay::Bike
