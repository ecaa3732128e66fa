// The play session on the real "Game" scene: freeze until the first input, the timer, flips,
// retries, checkpoint returns, the crash delay and the finish.
#include <gtest/gtest.h>

#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "bike/rider/ragdoll.h"
#include "core/session/in_game_controller.h"
#include "core/pools/pools.h"
#include "core/session/checkpoint.h"
#include "core/session/star.h"
#include "engine/assets/template_library.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "level_host_scene.h"

namespace Vantoro::Core {
namespace {
using Testing::DEFAULT_LEVEL_FILE;
using Testing::LevelHostScene;

// Opens the default level for each test and holds it ready at the point where the session waits
// for its first input.
class PlaySession : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Open(DEFAULT_LEVEL_FILE);
        // The level's build and the session's readiness are separate steps, so Open alone is not
        // enough and a second bounded wait follows.
        for (int i = 0; i < 30 && !(InGameController::Instance() && InGameController::Instance()->isReady); ++i)
            scene.Frames(1);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // session() without checking the pointer.
        ASSERT_NE(InGameController::Instance(), nullptr);
        ASSERT_TRUE(InGameController::Instance()->isReady);
    }
    InGameController& session() { return *InGameController::Instance(); }
    // Seconds of riding with the throttle held (the first press starts the run).
    void Ride(float seconds) {
        session().Accelerate();
        // The engine ticks 30 times a second. Adding 0.5 rounds to the nearest frame, so 0.3
        // seconds gives 9 frames even if the product lands just under 9.
        scene.Frames(static_cast<int>(seconds * 30.0f + 0.5f));
        session().ButtonUp(0);
    }
    LevelHostScene scene;
};

TEST_F(PlaySession, TheWorldWaitsFrozenUntilTheFirstInputAndARetryBeforeItChangesNothing) {
    scene.Frames(30);
    EXPECT_TRUE(session().state().freezed);
    EXPECT_EQ(session().timer(), 0.0f);
    // A retry must not count as the first input, so the world stays frozen through the 30 frames
    // that follow.
    session().Retry();
    scene.Frames(30);
    EXPECT_TRUE(session().state().freezed);
    EXPECT_EQ(session().timer(), 0.0f);
    Ride(1.0f);
    EXPECT_FALSE(session().state().freezed);
    // The tolerance is a little more than one frame of 0.033 seconds, so the timer may start or
    // stop one frame off.
    EXPECT_NEAR(session().timer(), 1.0f, 0.05f);
}

TEST_F(PlaySession, FlipsTakeHalfASecondTimesTheirNumberAndTheTimerMayGoBelowZero) {
    Ride(0.5f);
    const float before = session().timer();
    // The three calls take off 0.5, 1.0 and 1.5 seconds, 3.0 in all. A timer near 0.5 therefore
    // ends near -2.5, with no stop at zero.
    for (int flip = 1; flip <= 3; ++flip) session().ProcessFrontflip(flip);
    EXPECT_NEAR(session().timer(), before - 3.0f, 1e-4f);
    EXPECT_LT(session().timer(), 0.0f);
    session().Finish();
    session().ProcessBackflip(1);
    EXPECT_NEAR(session().timer(), before - 3.0f, 1e-4f) << "no flip counts after the finish";
}

TEST_F(PlaySession, AReturnWithNoCheckpointIsAFullRetryAndOneAfterACheckpointKeepsTheTime) {
    Ride(1.0f);
    // No checkpoint has been passed yet, so this return sets the timer to zero and freezes the
    // world, as a retry does.
    session().ToCheckpoint();
    EXPECT_EQ(session().timer(), 0.0f);
    EXPECT_TRUE(session().state().freezed);
    Ride(1.0f);
    // Any scene object can serve as the gate here, because the session is told of it directly
    // instead of through a collision.
    Engine::SceneObject& gate = scene.engine.CreateObject("Gate");
    gate.transform().SetPosition({0.0f, 2.0f, 6.0f});
    session().Checkpoint(gate);
    const float kept = session().timer();
    session().ToCheckpoint();
    EXPECT_FLOAT_EQ(session().timer(), kept);
    // Both returns count: the one that became a full retry and the one to the gate.
    EXPECT_EQ(session().retries, 2);
}

TEST_F(PlaySession, LimbsMoveOnlyHalfASecondAfterACrashWhileARestartWorksAtOnce) {
    Ride(0.5f);
    EventManager::Trigger(Events::TO_RAGDOLL);
    EXPECT_TRUE(session().state().dead);
    EXPECT_EQ(session().state().AccelValue, 0);
    session().Accelerate();
    EXPECT_EQ(session().state().legsControl, 0.0f) << "too soon after the crash";
    EXPECT_EQ(session().state().AccelValue, 0) << "a dead rider does not drive";
    // 18 frames are 0.6 seconds, just past the half second during which input after a crash is
    // ignored.
    scene.Frames(18);
    session().Accelerate();
    // The same call that drives a living rider's bike moves the legs of a dead one.
    EXPECT_EQ(session().state().legsControl, 1.0f);
    session().ToCheckpoint();
    EXPECT_FALSE(session().state().handlingChange);
    EXPECT_TRUE(session().state().freezed);
}

TEST_F(PlaySession, ARetryAfterACrashPutsTheRiderBackOnTheBikeAndItDrivesAgain) {
    Ride(0.5f);
    Gameplay::Rider::Ragdoll* rider = session().ragdoll.get();
    ASSERT_NE(rider, nullptr);
    // This pointer is taken before the crash and used after the retry, so the test relies on the
    // bike being reset in place and not replaced.
    Engine::Transform* frame = session().currentBike->transform().Find("Frame");
    ASSERT_NE(frame, nullptr);
    EventManager::Trigger(Events::RAGDOLL);
    scene.Frames(30);
    ASSERT_TRUE(rider->ragdoll);
    session().Retry();
    EXPECT_FALSE(rider->ragdoll);
    EXPECT_FALSE(session().state().dead);
    EXPECT_EQ(rider->transform().parent(), frame) << "the rider sits on the frame again";
    // Measured after the retry, so the distance checked below comes from the new ride alone.
    const Engine::Vec3 start = frame->position();
    Ride(1.0f);
    EXPECT_GT(frame->position().z, start.z + 0.3f) << "the bike drives after the retry";
}

TEST_F(PlaySession, TheFinishCountsOnceAndLosingFocusPausesARunningGame) {
    Ride(0.5f);
    scene.engine.input().ReleaseAll();  // what the window does when it loses focus
    // The release is noticed in the next frame, which then pauses the run.
    scene.Frames(1);
    EXPECT_TRUE(session().state().paused);
    session().Continue();
    EXPECT_FALSE(session().state().paused);
    Ride(0.5f);
    session().Finish();
    const float finishTime = session().levelResult.time;
    EXPECT_TRUE(session().state().finished);
    EXPECT_TRUE(session().levelResult.isUserLevel) << "a level opened from a file is not the campaign";
    // Time passes between the two calls, so a second finish that counted would store a later time.
    scene.Frames(10);
    session().Finish();
    EXPECT_FLOAT_EQ(session().levelResult.time, finishTime);
}

// A gamepad drives through the same four flags as the keyboard.
class PadPlaySession : public PlaySession {
protected:
    // Sends one event and runs one frame, so the flags can be read straight after the call. The
    // button field carries the index of a button or an axis, and scroll carries the axis value.
    void Pad(Engine::InputEventType type, int index, float value = 0.0f) {
        Engine::InputEvent e;
        e.type = type;
        e.button = index;
        e.scroll = value;
        scene.engine.input().Push(e);
        scene.Frames(1);
    }
    void Axis(Engine::PadAxis axis, float value) {
        Pad(Engine::InputEventType::PadAxisMove, static_cast<int>(axis), value);
    }
    void Button(Engine::PadButton button, bool down) {
        Pad(down ? Engine::InputEventType::PadButtonDown : Engine::InputEventType::PadButtonUp, static_cast<int>(button));
    }
    void Key(Engine::Key key, bool down) {
        scene.engine.input().Push({down ? Engine::InputEventType::KeyDown : Engine::InputEventType::KeyUp, key});
        scene.Frames(1);
    }
    const PlaySessionState& state() { return session().state(); }
};

TEST_F(PadPlaySession, TheTriggersAndStickStartTheRunAndDriveUntilLetGo) {
    using Engine::PadAxis;
    Axis(PadAxis::RightTrigger, 0.2f);
    EXPECT_TRUE(state().freezed) << "a trigger resting a little pressed is not a press";
    Axis(PadAxis::RightTrigger, 0.9f);
    EXPECT_FALSE(state().freezed);
    EXPECT_EQ(state().AccelValue, 1);
    Axis(PadAxis::RightTrigger, 0.0f);
    EXPECT_EQ(state().AccelValue, 0);
    // Each row pairs an axis and a direction with the flag it must set, using a pointer to member
    // so that one loop can read all of them. LeftX appears twice, once for each way of leaning.
    const struct {
        PadAxis axis;
        float value;
        const int PlaySessionState::*flag;
    } sticks[] = {{PadAxis::LeftTrigger, 1.0f, &PlaySessionState::BrakeValue},
                  {PadAxis::LeftX, -1.0f, &PlaySessionState::LeanBackValue},
                  {PadAxis::LeftX, 1.0f, &PlaySessionState::LeanForwardValue},
                  {PadAxis::LeftY, -1.0f, &PlaySessionState::AccelValue}};
    for (const auto& stick : sticks) {
        Axis(stick.axis, stick.value);
        EXPECT_EQ(state().*stick.flag, 1) << Engine::PadAxisName(stick.axis) << " " << stick.value;
        // The axis goes back to rest before the next row, so no flag is carried over from one case
        // to another.
        Axis(stick.axis, 0.0f);
        EXPECT_EQ(state().*stick.flag, 0) << Engine::PadAxisName(stick.axis);
    }
}

TEST_F(PadPlaySession, ShouldersLeanAndAKeyHeldKeepsItsFlagWhenThePadLetsGo) {
    using Engine::PadButton;
    Button(PadButton::LeftShoulder, true);
    EXPECT_EQ(state().LeanBackValue, 1);
    // The key goes down while the shoulder is still held, so two inputs now hold one flag. It may
    // drop only when the last of them is let go.
    Key(Engine::Key::A, true);
    Button(PadButton::LeftShoulder, false);
    EXPECT_EQ(state().LeanBackValue, 1) << "the A key still holds the lean";
    Key(Engine::Key::A, false);
    EXPECT_EQ(state().LeanBackValue, 0);
    Button(PadButton::RightShoulder, true);
    EXPECT_EQ(state().LeanForwardValue, 1);
    Button(PadButton::RightShoulder, false);
    EXPECT_EQ(state().LeanForwardValue, 0);
}

TEST_F(PadPlaySession, StartPausesAndResumesAndYRestarts) {
    using Engine::PadButton;
    Ride(1.0f);
    Button(PadButton::Start, true);
    // Start acts on the press, so the button has to come up before a second press can resume the
    // run.
    Button(PadButton::Start, false);
    EXPECT_TRUE(state().paused);
    Button(PadButton::Start, true);
    Button(PadButton::Start, false);
    EXPECT_FALSE(state().paused);
    // Makes sure there is time on the clock, since otherwise a timer of zero after Y would not
    // show a restart.
    ASSERT_GT(session().timer(), 0.5f);
    Button(PadButton::Y, true);
    EXPECT_EQ(session().timer(), 0.0f);
    EXPECT_TRUE(state().freezed);
}

// The shipped gate and star in a running game: their trigger visuals are hidden in play, and
// passing or collecting them hands out a burst from the scene's pools.
class PlacedPieces : public PlaySession {
protected:
    // Puts a shipped template into the running scene and lets one frame pass before the test looks
    // at it.
    Engine::SceneObject& Place(const char* path) {
        auto* piece = Engine::TemplateLibrary::Global().Instantiate(scene.engine, path, Engine::Vec3(0.0f, 0.0f, 4.0f),
                                                                    Engine::QUAT_IDENTITY);
        EXPECT_NE(piece, nullptr) << path;
        scene.Frames(1);
        return *piece;
    }
    // A collider of the bike's (on the bike's layers, not a trigger).
    Engine::Collider& BikeCollider() {
        std::vector<Engine::Collider*> colliders;
        session().currentBike->GetComponentsInChildren(colliders);
        // Takes the first solid collider on layers 8 to 10, because triggers and parts on other
        // layers are not what a gate or star should react to.
        for (auto* c : colliders)
            if (!c->isTrigger() && c->sceneObject().layer() >= 8 && c->sceneObject().layer() <= 10) return *c;
        ADD_FAILURE() << "the bike has no collider on its layers";
        return *colliders.front();
    }
    // Copies stay under their pool's list when switched off, so only active ones are counted. A
    // pool with no list under the root counts as zero.
    static int ActiveCopies(Engine::SceneObject& poolsRoot, const char* pool) {
        int active = 0;
        if (auto* list = poolsRoot.transform().Find(pool))
            for (auto* child : list->children()) active += child->sceneObject().activeSelf() ? 1 : 0;
        return active;
    }
};

TEST_F(PlacedPieces, TriggerVisualsAreHiddenInPlayAndPassingHandsOutPooledBursts) {
    ASSERT_NE(Pools::instance(), nullptr) << "the Game scene has its pools";
    auto& poolsRoot = Pools::instance()->sceneObject();
    auto& gate = Place("Objects/Checkpoint");
    auto& star = Place("Objects/Star");
    for (auto* piece : {&gate, &star}) {
        auto* volume = piece->transform().Find("TriggerVolume");
        ASSERT_NE(volume, nullptr);
        EXPECT_FALSE(volume->sceneObject().GetComponent<Engine::MeshRenderer>()->enabled()) << piece->name();
    }
    // Starts the run first, so that the gate and the star are passed in a game that is no longer
    // frozen.
    Ride(0.3f);
    EXPECT_EQ(ActiveCopies(poolsRoot, "CheckpointBursts"), 0);
    // The trigger callback is called by hand with a collider of the bike, which spares the test
    // from riding to the gate.
    gate.GetComponent<Checkpoint>()->OnTriggerStay(BikeCollider());
    EXPECT_TRUE(gate.GetComponent<Checkpoint>()->passed);
    EXPECT_EQ(ActiveCopies(poolsRoot, "CheckpointBursts"), 1);
    star.GetComponent<Star>()->OnTriggerStay(BikeCollider());
    EXPECT_TRUE(star.GetComponent<Star>()->collected());
    EXPECT_EQ(ActiveCopies(poolsRoot, "StarBursts"), 1);
    // 45 frames are 1.5 seconds, long enough for the burst to end.
    scene.Frames(45);
    EXPECT_EQ(ActiveCopies(poolsRoot, "StarBursts"), 0) << "a burst switches itself off and goes back to its pool";
    session().ToggleGameState(GameState::Editor);
    scene.Frames(1);
    for (auto* piece : {&gate, &star})
        EXPECT_TRUE(piece->transform().Find("TriggerVolume")->sceneObject().GetComponent<Engine::MeshRenderer>()->enabled())
            << piece->name() << " shows its trigger while editing";
}

}  // namespace
}  // namespace Vantoro::Core
