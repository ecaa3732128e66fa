// The bike as a physical object over long runs: a drop settles without sinking or jitter, a crashed
// bike rests on its wheels, and ten minutes of random riding on a thin platform, crashes and
// retries included, keep every body finite, above the platform, unhurried and held together.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bike/track/riding_rig.h"
#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "bike/wheel.h"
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

TEST(BikeStabilityTest, ACrashedBikeRestsOnItsWheelsWithoutSinking) {
    // After a crash the wheels collide through their small spheres and crash drums; lying there
    // for a while, the bike must stay upright in the play plane with its hubs a wheel's radius up.
    for (const char* bike : BIKES) {
        RidingRig rig;
        rig.track().Flat(-10.0f, 10.0f);
        rig.SpawnBike(bike);
        rig.Seconds(1.0f);
        const float rearRadius = rig.wheel(false).rigid->transform().position().y;
        const float frontRadius = rig.wheel(true).rigid->transform().position().y;
        Core::EventManager::Trigger(Core::Events::RAGDOLL);
        ASSERT_TRUE(rig.crashed()) << bike;
        rig.Seconds(2.0f);
        for (int second = 0; second < 10; ++second) {
            rig.Seconds(1.0f);
            EXPECT_NEAR(rig.body("WheelBackPhysical").position().y, rearRadius, 0.015f) << bike << " after " << second + 3 << " s";
            EXPECT_NEAR(rig.body("WheelFront").position().y, frontRadius, 0.015f) << bike << " after " << second + 3 << " s";
            EXPECT_NEAR(rig.frame().position().x, 0.0f, 0.01f) << bike << " stays in the play plane";
        }
    }
}

// Where each joint's body sits relative to the body it hangs from, on the axes the joint locks.
struct JointProbe {
    Engine::Ref<Engine::Rigidbody> body;
    Engine::Ref<Engine::Rigidbody> parent;
    Vec3 lockedAxes;  // in the parent's frame; 1 = locked
    bool riderOnly = false;  // a crash takes the rider off the frame
    Vec3 rest{0.0f};
};

Vec3 Relative(const JointProbe& probe) {
    const Engine::Rigidbody& parent = *probe.parent;
    const Vec3 local = glm::inverse(parent.rotation()) * (probe.body->position() - parent.position());
    return local * probe.lockedAxes;
}

float Separation(const JointProbe& probe) { return glm::distance(Relative(probe), probe.rest); }

TEST(BikeStabilityTest, TenMinutesOfRandomRidingStayFiniteAboveThePlatformAndJoined) {
    constexpr float PLATFORM_TOP = 0.0f;
    constexpr float PLATFORM_THICKNESS = 0.2f;
    // Nothing on a bike gets near this unless energy runs away: the motor damps everything above
    // its general limit of 40 m/s.
    constexpr float RUNAWAY_SPEED = 80.0f;
    // How long a crashed rider lies before the run is retried, as a player would.
    constexpr int CRASH_FRAMES = 45;
    RidingRig rig;
    rig.track().Platform(-60.0f, 60.0f, PLATFORM_TOP, PLATFORM_THICKNESS);
    rig.track().Platform(-62.0f, -60.0f, 6.0f, 6.2f);  // walls keep the bike on the platform
    rig.track().Platform(60.0f, 62.0f, 6.0f, 6.2f);
    rig.SpawnBike("Bikes/DirtBike");
    rig.Seconds(1.0f);
    // Every body of the bike and its rider, the ragdoll's bones included.
    std::vector<Engine::Rigidbody*> bodies;
    rig.bike()->GetComponentsInChildren(bodies, true);
    ASSERT_GT(bodies.size(), std::size(BODIES)) << "the rider's bones are bodies too";
    // Wheel hubs on their forks (the hinge locks all but the spin) and the rider's depth and
    // height on the frame; the suspension slides are left free along their travel.
    std::vector<JointProbe> probes = {{&rig.body("WheelFront"), &rig.body("FrontFork"), Vec3(1.0f, 1.0f, 1.0f)},
                                      {&rig.body("WheelBackPhysical"), &rig.body("BackFork"), Vec3(1.0f, 1.0f, 1.0f)},
                                      {&rig.body("Frame/Character"), &rig.body("Frame"), Vec3(1.0f, 1.0f, 0.0f), true}};
    for (JointProbe& probe : probes) probe.rest = Relative(probe);

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> coin(0, 1);
    float worstStretch = 0.0f;
    int lyingFrames = 0;
    const int frames = static_cast<int>(600.0f / RidingRig::FRAME_TIME);
    for (int frame = 0; frame < frames; ++frame) {
        if (frame % 15 == 0) rig.Drive(coin(random), coin(random), coin(random), coin(random));
        rig.Frames(1);
        for (const Engine::Rigidbody* body : bodies) {
            const std::string& name = body->sceneObject().name();
            const Vec3 p = body->position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << name << " at frame " << frame;
            ASSERT_GT(p.y, PLATFORM_TOP - PLATFORM_THICKNESS) << name << " went through the platform at frame " << frame;
            ASSERT_LT(glm::length(body->velocity()), RUNAWAY_SPEED) << name << " at frame " << frame;
        }
        if (frame % 10 == 0)
            for (const JointProbe& probe : probes)
                if (!(probe.riderOnly && rig.crashed())) worstStretch = std::max(worstStretch, Separation(probe));
        if (rig.crashed() && ++lyingFrames >= CRASH_FRAMES) {
            rig.Retry();
            lyingFrames = 0;
        }
    }
    // Random input loops the bike over now and then, and each time the rider goes down.
    EXPECT_GT(rig.crashes(), 0);
    // Hard hits stretch a joint for a moment; once the bike rests nothing may have crept apart.
    EXPECT_LT(worstStretch, 0.06f);
    rig.Release();
    rig.Seconds(3.0f);
    for (const JointProbe& probe : probes) {
        if (!probe.riderOnly) {
            EXPECT_LT(Separation(probe), 0.02f) << probe.body->sceneObject().name();
        }
    }
    // The rider's joint is measured with the rider on the frame: after a retry if the last ride
    // ended in a crash.
    if (rig.crashed()) {
        rig.Retry();
        rig.Seconds(3.0f);
    }
    ASSERT_FALSE(rig.crashed());
    for (const JointProbe& probe : probes) {
        if (probe.riderOnly) {
            EXPECT_LT(Separation(probe), 0.02f) << probe.body->sceneObject().name();
        }
    }
}

}  // namespace
}  // namespace Vantoro::Gameplay::Bike
