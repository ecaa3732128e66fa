// The play session on the real "Game" scene: freeze until the first input, the timer, flips,
// retries, checkpoint returns, the crash delay and the finish.
#include <gtest/gtest.h>

#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "bike/rider/ragdoll.h"
#include "core/session/in_game_controller.h"
#include "engine/scene/scene_object.h"
#include "level_host_scene.h"

namespace Vantoro::Core {
namespace {
using Testing::DEFAULT_LEVEL_FILE;
using Testing::LevelHostScene;

class PlaySession : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Open(DEFAULT_LEVEL_FILE);
        for (int i = 0; i < 30 && !(InGameController::Instance() && InGameController::Instance()->isReady); ++i)
            scene.Frames(1);
        ASSERT_NE(InGameController::Instance(), nullptr);
        ASSERT_TRUE(InGameController::Instance()->isReady);
    }
    InGameController& session() { return *InGameController::Instance(); }
    // Seconds of riding with the throttle held (the first press starts the run).
    void Ride(float seconds) {
        session().Accelerate();
        scene.Frames(static_cast<int>(seconds * 30.0f + 0.5f));
        session().ButtonUp(0);
    }
    LevelHostScene scene;
};

TEST_F(PlaySession, TheWorldWaitsFrozenUntilTheFirstInputAndARetryBeforeItChangesNothing) {
    scene.Frames(30);
    EXPECT_TRUE(session().state().freezed);
    EXPECT_EQ(session().timer(), 0.0f);
    session().Retry();
    scene.Frames(30);
    EXPECT_TRUE(session().state().freezed);
    EXPECT_EQ(session().timer(), 0.0f);
    Ride(1.0f);
    EXPECT_FALSE(session().state().freezed);
    EXPECT_NEAR(session().timer(), 1.0f, 0.05f);
}

TEST_F(PlaySession, FlipsTakeHalfASecondTimesTheirNumberAndTheTimerMayGoBelowZero) {
    Ride(0.5f);
    const float before = session().timer();
    for (int flip = 1; flip <= 3; ++flip) session().ProcessFrontflip(flip);
    EXPECT_NEAR(session().timer(), before - 3.0f, 1e-4f);
    EXPECT_LT(session().timer(), 0.0f);
    session().Finish();
    session().ProcessBackflip(1);
    EXPECT_NEAR(session().timer(), before - 3.0f, 1e-4f) << "no flip counts after the finish";
}

TEST_F(PlaySession, AReturnWithNoCheckpointIsAFullRetryAndOneAfterACheckpointKeepsTheTime) {
    Ride(1.0f);
    session().ToCheckpoint();
    EXPECT_EQ(session().timer(), 0.0f);
    EXPECT_TRUE(session().state().freezed);
    Ride(1.0f);
    Engine::SceneObject& gate = scene.engine.CreateObject("Gate");
    gate.transform().SetPosition({0.0f, 2.0f, 6.0f});
    session().Checkpoint(gate);
    const float kept = session().timer();
    session().ToCheckpoint();
    EXPECT_FLOAT_EQ(session().timer(), kept);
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
    scene.Frames(18);
    session().Accelerate();
    EXPECT_EQ(session().state().legsControl, 1.0f);
    session().ToCheckpoint();
    EXPECT_FALSE(session().state().handlingChange);
    EXPECT_TRUE(session().state().freezed);
}

TEST_F(PlaySession, ARetryAfterACrashPutsTheRiderBackOnTheBikeAndItDrivesAgain) {
    Ride(0.5f);
    Gameplay::Rider::Ragdoll* rider = session().ragdoll.get();
    ASSERT_NE(rider, nullptr);
    Engine::Transform* frame = session().currentBike->transform().Find("Frame");
    ASSERT_NE(frame, nullptr);
    EventManager::Trigger(Events::RAGDOLL);
    scene.Frames(30);
    ASSERT_TRUE(rider->ragdoll);
    session().Retry();
    EXPECT_FALSE(rider->ragdoll);
    EXPECT_FALSE(session().state().dead);
    EXPECT_EQ(rider->transform().parent(), frame) << "the rider sits on the frame again";
    const Engine::Vec3 start = frame->position();
    Ride(1.0f);
    EXPECT_GT(frame->position().z, start.z + 0.3f) << "the bike drives after the retry";
}

TEST_F(PlaySession, TheFinishCountsOnceAndLosingFocusPausesARunningGame) {
    Ride(0.5f);
    scene.engine.input().ReleaseAll();  // what the window does when it loses focus
    scene.Frames(1);
    EXPECT_TRUE(session().state().paused);
    session().Continue();
    EXPECT_FALSE(session().state().paused);
    Ride(0.5f);
    session().Finish();
    const float finishTime = session().levelResult.time;
    EXPECT_TRUE(session().state().finished);
    EXPECT_TRUE(session().levelResult.isUserLevel) << "a level opened from a file is not the campaign";
    scene.Frames(10);
    session().Finish();
    EXPECT_FLOAT_EQ(session().levelResult.time, finishTime);
}

}  // namespace
}  // namespace Vantoro::Core
