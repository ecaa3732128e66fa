// What a run looks like for each unit: carrying to the end, stopping there, running times, the
// toggle start, and every unit back in its start pose after a rebuild.
#include <gtest/gtest.h>

#include <cmath>

#include "drive_scene.h"
#include "engine/math/math_functions.h"
#include "engine/math/rotation.h"
#include "engine/physics/hinge_joint.h"
#include "objects/movers/unit_angles.h"

namespace Vantoro::Objects {
namespace {
using Testing::DriveScene;
using Testing::UnitKind;

// The unit must carry mover settings, since the result is dereferenced unchecked.
LevelObjectSettingsMover& MoverSettings(Engine::SceneObject& unit) { return *unit.GetComponent<LevelObjectSettingsMover>(); }
// The plank's turn about X in degrees. Compare two of these through DeltaAngle, because the same
// pose can read as angles a full circle apart.
float Turn(const LevelObjectSettings& plank) { return UnitAngles::XRotation(plank.transform().rotation()); }

// A unit that does not start by itself: it waits for a toggle to activate it.
Engine::SceneObject& UnitWaitingForToggle(DriveScene& scene, UnitKind kind) {
    Engine::SceneObject& unit = scene.Unit(kind, {0, 3, 0}, {0, 0, 4});
    // Only the kinds with a branch here are made to wait. A unit of another kind, such as Rotator,
    // would keep its default autoStart, so add a branch before using it with this helper.
    if (auto* mover = unit.GetComponent<LevelObjectSettingsMover>()) mover->autoStart = false;
    if (auto* full = unit.GetComponent<LevelObjectSettingsRotatorFull>()) {
        full->autoStart = false;
        full->speed = 90.0f;
    }
    return unit;
}

// The 4 long path at speed 2 takes 2 s, or 2.5 s with a 0.5 s ramp at both ends, so at 2.6 s
// either auto-stop case has arrived. Without auto-stop the carriage turned at about 2 s and has
// come back 1.2, to about 2.8, which lies between the bounds of 2 and 3.5.
TEST(UnitRun, AMoverCarriesItsPlankToTheEndAndAutoStopKeepsItThere) {
    struct Case {
        const char* name;
        bool autoStop;
        float accellTime;
    };
    for (const Case& c : {Case{"auto-stop, no ramp", true, 0.0f}, Case{"auto-stop, ramp", true, 0.5f},
                          Case{"back and forth", false, 0.0f}}) {
        SCOPED_TRACE(c.name);
        DriveScene scene;
        Engine::SceneObject& unit = scene.Unit(UnitKind::Mover, {0, 3, 0}, {0, 0, 4});
        MoverSettings(unit).speed = 2.0f;
        MoverSettings(unit).accellTime = c.accellTime;
        MoverSettings(unit).autoStop = c.autoStop;
        LevelObjectSettings& plank = scene.Plank({0, 3, 0});
        scene.Play();
        scene.Seconds(2.6f);
        const float reached = plank.transform().position().z;
        if (c.autoStop) {
            EXPECT_NEAR(reached, 4.0f, 0.05f);
            scene.Seconds(2.0f);
            EXPECT_NEAR(plank.transform().position().z, reached, 0.01f) << "stopped for good";
            // The unit has to end its run itself; a carriage that merely stands still at the end
            // while active is not enough.
            EXPECT_FALSE(unit.GetComponent<MoverObject>()->active);
        } else {
            EXPECT_LT(reached, 3.5f) << "on its way back";
            EXPECT_GT(reached, 2.0f);
        }
        EXPECT_NEAR(plank.transform().position().y, 3.0f, 0.05f) << "held up against gravity";
    }
}

// Lets each unit run unfrozen for a second before activating it, so a start caused by the unfreeze
// instead of the toggle shows up as a plank that has left z 0.
TEST(UnitRun, AUnitWaitingForItsToggleStartsOnlyWhenActivated) {
    for (UnitKind kind : {UnitKind::Mover, UnitKind::MoverRotator, UnitKind::RotatorFull}) {
        SCOPED_TRACE(DriveScene::Name(kind));
        DriveScene scene;
        Engine::SceneObject& unit = UnitWaitingForToggle(scene, kind);
        LevelObjectSettings& plank = scene.Plank({0, 3, 0});
        scene.Play();
        scene.Seconds(1.0f);
        const Engine::Vec3 still = plank.transform().position();
        const float stillTurn = Turn(plank);
        unit.GetComponent<DriveUnit>()->ActivateByToggle();
        scene.Seconds(1.0f);
        // Either travel or turning counts, because the full rotator turns its plank on the spot
        // while a mover shifts it without turning it.
        const bool moved = std::fabs(plank.transform().position().z - still.z) > 0.3f ||
                           std::fabs(Engine::DeltaAngle(stillTurn, Turn(plank))) > 20.0f;
        EXPECT_NEAR(still.z, 0.0f, 0.01f);
        EXPECT_TRUE(moved);
    }
}

// A zero time means no limit; a time stops the unit for good that long after the run started.
TEST(UnitRun, RunningTimesStopTurningUnitsAndZeroMeansNoLimit) {
    struct Case {
        const char* name;
        UnitKind kind;
        // Goes into time on the full rotator and into rotateTime on the mover-rotator.
        float time;
        bool stopsAfterTwoSeconds;
    };
    const Case cases[] = {{"full rotator, no limit", UnitKind::RotatorFull, 0.0f, false},
                          {"full rotator, two seconds", UnitKind::RotatorFull, 2.0f, true},
                          {"mover-rotator spin, no limit", UnitKind::MoverRotator, 0.0f, false},
                          {"mover-rotator spin, two seconds", UnitKind::MoverRotator, 2.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriveScene scene;
        // The handle sits on the unit itself, which leaves the mover-rotator no path to travel, so
        // only its spin can change the plank.
        Engine::SceneObject& unit = scene.Unit(c.kind, {0, 3, 0}, {0, 0, 0});
        if (auto* full = unit.GetComponent<LevelObjectSettingsRotatorFull>()) {
            full->time = c.time;
            full->speed = 60.0f;
        }
        if (auto* spin = unit.GetComponent<LevelObjectSettingsMoverRotator>()) {
            spin->rotateTime = c.time;
            spin->rotateSpeed = 60.0f;
        }
        LevelObjectSettings& plank = scene.Plank({0, 3, 0});
        scene.Play();
        // Measures from 2.5 s, half a second past the limit. At 60 degrees per second a unit still
        // turning adds about 60 degrees in the next second, well over 30, while a stopped one may
        // only settle by less than 2.
        scene.Seconds(2.5f);
        const float at = Turn(plank);
        scene.Seconds(1.0f);
        const float later = std::fabs(Engine::DeltaAngle(at, Turn(plank)));
        if (c.stopsAfterTwoSeconds) EXPECT_LT(later, 2.0f);
        else EXPECT_GT(later, 30.0f);
    }
}

// A drawbridge: standing up, it swings down onto the track and stays there.
TEST(UnitRun, ARotatorSwingsToItsEndAngleAndAutoStopHoldsItThere) {
    // The quarter turn at 45 degrees per second takes 2 s: -45 degrees after 1 s, and flat by the
    // reading at 2.4 s. Without auto-stop the plank is then swinging back, and a second later it
    // should be near -63, well past the -20 asked for.
    struct Case {
        const char* name;
        bool autoStop;
    };
    for (const Case& c : {Case{"auto-stop", true}, Case{"swinging back", false}}) {
        SCOPED_TRACE(c.name);
        DriveScene scene;
        // Pointing up (+z turned to +y); the handle lies along +z of the world, its local -y.
        Engine::SceneObject& unit = scene.Unit(UnitKind::Rotator, {0, 0.2f, 0}, {0, -4, 0});
        unit.transform().SetRotation(Engine::QuatFromEuler({-90.0f, 0.0f, 0.0f}));
        auto& settings = *unit.GetComponent<LevelObjectSettingsRotator>();
        settings.speed = 45.0f;
        settings.autoStop = c.autoStop;
        unit.GetComponent<RotatorObject>()->motorForce = 200.0f;
        // Turned like the unit, the 4 m plank stands from y 0 to 4. Its centre is 1.8 above the
        // pivot, so swinging flat brings it down to about 0.2, which the height check below 0.5
        // relies on.
        LevelObjectSettings& plank = scene.Plank({0, 2.0f, 0});
        plank.transform().SetRotation(Engine::QuatFromEuler({-90.0f, 0.0f, 0.0f}));
        scene.Play();
        scene.Seconds(1.0f);
        EXPECT_NEAR(Turn(plank), 45.0f - 90.0f, 8.0f) << "halfway down at its speed";
        scene.Seconds(1.4f);
        const float down = Turn(plank);
        if (c.autoStop) {
            EXPECT_NEAR(down, 0.0f, 4.0f);
            scene.Seconds(2.0f);
            EXPECT_NEAR(Turn(plank), down, 1.0f) << "locked where it stopped";
            EXPECT_LT(plank.transform().position().y, 0.5f);
        } else {
            scene.Seconds(1.0f);
            EXPECT_LT(Turn(plank), -20.0f) << "on its way back up";
        }
    }
}

// Runs each unit for 1.5 s, rebuilds, and runs it again for the same time. The start pose is
// compared exactly, because it has to be put back and not driven back; the second run gets a small
// tolerance, as physics decides where it ends.
TEST(UnitRun, EveryUnitIsBackInItsStartPoseAfterARebuildAndRunsTheSameAgain) {
    for (UnitKind kind : {UnitKind::Mover, UnitKind::MoverRotator, UnitKind::Rotator, UnitKind::RotatorFull}) {
        SCOPED_TRACE(DriveScene::Name(kind));
        DriveScene scene;
        // The rotator's handle hangs below the unit, a quarter turn from the plank lying along z,
        // so it has an angle to swing through. The others get a handle 4 ahead, which the full
        // rotator is not given as an edit object.
        const Engine::Vec3 handle = kind == UnitKind::Rotator ? Engine::Vec3(0, -4, 0) : Engine::Vec3(0, 0, 4);
        Engine::SceneObject& unit = scene.Unit(kind, {0, 3, 0}, handle);
        // With a delay in play, a wait that was not started afresh by the rebuild would put the
        // second run ahead of the first.
        if (auto* mover = unit.GetComponent<LevelObjectSettingsMover>()) mover->delay = 0.3f;
        if (auto* full = unit.GetComponent<LevelObjectSettingsRotatorFull>()) full->speed = 90.0f;
        if (auto* swing = unit.GetComponent<LevelObjectSettingsRotator>()) swing->speed = 90.0f;
        if (auto* turner = unit.GetComponent<TurnUnit>()) turner->motorForce = 100.0f;
        LevelObjectSettings& plank = scene.Plank({0, 3, 0});
        auto* body = unit.GetComponentInChildren<Engine::Rigidbody>(true);
        scene.Play();
        scene.Seconds(1.5f);
        const Engine::Vec3 firstPosition = plank.transform().position();
        const float firstTurn = Turn(plank);
        // Makes sure the first run went somewhere; two runs that both stood still would otherwise
        // pass the comparison.
        ASSERT_TRUE(glm::length(firstPosition - Engine::Vec3(0, 3, 0)) > 0.3f || std::fabs(firstTurn) > 20.0f)
            << "it ran";

        scene.Rebuild();
        EXPECT_EQ(body->transform().localPosition(), Engine::Vec3(0.0f));
        EXPECT_EQ(plank.transform().position(), Engine::Vec3(0, 3, 0));
        // The rebuild alone must leave the unit frozen. The gravity event that follows is what
        // starts the second run, just as it is the last step of Play.
        EXPECT_TRUE(unit.GetComponent<DriveUnit>()->freezed);
        Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
        scene.Seconds(1.5f);
        EXPECT_NEAR(glm::length(plank.transform().position() - firstPosition), 0.0f, 0.05f);
        EXPECT_NEAR(Engine::DeltaAngle(firstTurn, Turn(plank)), 0.0f, 3.0f);
    }
}


// In play the units take hold while the level is still frozen, and the run starts later.
TEST(UnitRun, UnitsThatTookHoldWhileFrozenDriveOnceThePlayUnfreezes) {
    for (UnitKind kind : {UnitKind::Mover, UnitKind::MoverRotator, UnitKind::Rotator, UnitKind::RotatorFull}) {
        SCOPED_TRACE(DriveScene::Name(kind));
        DriveScene scene;
        const Engine::Vec3 handle = kind == UnitKind::Rotator ? Engine::Vec3(0, -4, 0) : Engine::Vec3(0, 0, 4);
        Engine::SceneObject& unit = scene.Unit(kind, {0, 3, 0}, handle);
        if (auto* full = unit.GetComponent<LevelObjectSettingsRotatorFull>()) full->speed = 90.0f;
        if (auto* swing = unit.GetComponent<LevelObjectSettingsRotator>()) swing->speed = 90.0f;
        if (auto* spin = unit.GetComponent<LevelObjectSettingsMoverRotator>()) spin->rotateSpeed = 90.0f;
        LevelObjectSettings& plank = scene.Plank({0, 3, 0});
        // Play cannot be used here, since it sends the set-up and the unfreeze back to back. The
        // steps are spelled out so that a second passes between them with the session frozen.
        scene.Frames(1);
        scene.state.freezed = true;
        Core::EventManager::Trigger(Core::Events::SETUP_OBJECTS);
        scene.Seconds(1.0f);
        EXPECT_EQ(plank.transform().position(), Engine::Vec3(0, 3, 0)) << "nothing moves while frozen";
        scene.state.freezed = false;
        Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
        // Short enough that a unit turning at 90 degrees per second is only about 72 degrees
        // round, clear of both its start and a full turn. A plank that was let go would have
        // fallen about 3 m by then, so the height check tells held from dropped.
        scene.Seconds(0.8f);
        const bool moved = glm::length(plank.transform().position() - Engine::Vec3(0, 3, 0)) > 0.3f ||
                           std::fabs(Turn(plank)) > 20.0f;
        EXPECT_TRUE(moved);
        EXPECT_NEAR(plank.transform().position().y, 3.0f, 0.1f) << "held, not dropped";
    }
}


// A plank left resting falls asleep; a moving carriage or a motor must still take it along.
TEST(UnitRun, ASleepingPlankIsStillCarriedWhenItsUnitStarts) {
    // One unit of each way of driving: a carriage that travels and a motor that turns.
    for (UnitKind kind : {UnitKind::Mover, UnitKind::RotatorFull}) {
        SCOPED_TRACE(DriveScene::Name(kind));
        DriveScene scene;
        Engine::SceneObject& unit = UnitWaitingForToggle(scene, kind);
        LevelObjectSettings& plank = scene.Plank({0, 3, 0});
        scene.Play();
        scene.Seconds(0.5f);
        auto* body = plank.GetComponent<Engine::Rigidbody>();
        // Put to sleep directly instead of waiting for it to settle, and the assertion confirms it
        // is asleep at the moment the unit is activated.
        body->Sleep();
        ASSERT_TRUE(body->IsSleeping());
        unit.GetComponent<DriveUnit>()->ActivateByToggle();
        scene.Seconds(1.0f);
        EXPECT_TRUE(plank.transform().position().z > 0.3f || std::fabs(Turn(plank)) > 20.0f);
    }
}

}  // namespace
}  // namespace Vantoro::Objects
