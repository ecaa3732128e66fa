// A toggle fires once per run when the rider enters it, starts each object linked to it once, and
// is off again after a rebuild.
#include <gtest/gtest.h>

#include "core/state/play_session_state.h"
#include "toggle_scene.h"

namespace Vantoro::Objects {
namespace {
using Core::EventManager;
using Testing::ToggleScene;

// The third target stays unlinked to show that being in the level's list is not enough to be
// started.
TEST(Toggle, TheRiderEnteringFiresItOnceAndStartsEachLinkedTargetOnce) {
    ToggleScene scene;
    ToggleScript& toggle = scene.Toggle(5, {0, 1, 0});
    auto& first = scene.Target(1, {0, 0, 5});
    auto& second = scene.Target(2, {0, 0, 8});
    auto& other = scene.Target(3, {0, 0, 11});
    ToggleScene::Settings(toggle).Link(*first.GetComponent<LevelObjectSettings>());
    ToggleScene::Settings(toggle).Link(*second.GetComponent<LevelObjectSettings>());
    scene.Frames(1);
    EXPECT_TRUE(toggle.whenDeactivated->activeSelf());
    EXPECT_FALSE(toggle.whenActivated->activeSelf());

    // Starts outside the trigger, which reaches from z = -0.5 to 0.5, so the rider really crosses
    // its border.
    Engine::SceneObject& rider = scene.Rider({0, 1, -2});
    rider.GetComponent<Engine::Rigidbody>()->SetVelocity({0, 0, 4});
    scene.Frames(45);  // in, through and out again
    // Proves that the rider went right through. With a half size of 0.2 it is clear of the trigger
    // beyond z = 0.7; without this check a rider stuck inside would make the second entry below
    // meaningless.
    ASSERT_GT(rider.transform().position().z, 1.0f);
    EXPECT_TRUE(toggle.activated);
    EXPECT_FALSE(toggle.whenDeactivated->activeSelf());
    EXPECT_TRUE(toggle.whenActivated->activeSelf());
    EXPECT_EQ(first.activations, 1);
    EXPECT_EQ(second.activations, 1);
    EXPECT_EQ(other.activations, 0) << "not linked";

    // A second entry does nothing.
    rider.GetComponent<Engine::Rigidbody>()->SetVelocity({0, 0, -4});
    scene.Frames(45);
    // Past the far side again, so the counts that follow were taken after a full second crossing.
    ASSERT_LT(rider.transform().position().z, -1.0f);
    EXPECT_EQ(first.activations, 1);
    EXPECT_EQ(second.activations, 1);
}

// Each row changes one condition of a session that would otherwise fire, and the first row shows
// that the untouched session does. An open editor blocks the toggle unless its gravity test is
// running, hence the last two rows.
TEST(Toggle, ItStaysOffWhileTheRiderIsDeadPlayIsFrozenOrTheEditorIsNotTesting) {
    struct Case {
        const char* name;
        void (*set)(Core::PlaySessionState&);
        bool fires;
    };
    const Case cases[] = {
        {"riding", [](Core::PlaySessionState&) {}, true},
        {"rider dead", [](Core::PlaySessionState& s) { s.dead = true; }, false},
        {"play frozen", [](Core::PlaySessionState& s) { s.freezed = true; }, false},
        {"editor state", [](Core::PlaySessionState& s) { s.gameState = Core::GameState::Editor; }, false},
        {"editor open, no gravity test", [](Core::PlaySessionState& s) { s.editorPresent = true; }, false},
        {"editor's gravity test", [](Core::PlaySessionState& s) { s.editorPresent = s.gravityTest = true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToggleScene scene;
        // Applied before the toggle and the rider exist, so the condition already holds on the
        // first frame.
        c.set(scene.state);
        ToggleScript& toggle = scene.Toggle(5, {0, 1, 0});
        auto& target = scene.Target(1, {0, 0, 5});
        ToggleScene::Settings(toggle).Link(*target.GetComponent<LevelObjectSettings>());
        // Placed inside the volume from the start, so no movement is needed: an overlap on the
        // first frames counts as entering.
        scene.Rider({0, 1, 0});
        scene.Frames(3);
        EXPECT_EQ(toggle.activated, c.fires);
        EXPECT_EQ(target.activations, c.fires ? 1 : 0);
    }
}

TEST(Toggle, OnlyColliderLayersInItsMaskTripIt) {
    ToggleScene scene;
    ToggleScript& toggle = scene.Toggle(5, {0, 1, 0});
    // The toggle's mask is 1 << 8, which leaves bit 3 clear, so a body on layer 3 passes through
    // unnoticed.
    scene.Rider({0, 1, 0}, 3);
    scene.Frames(3);
    EXPECT_FALSE(toggle.activated);
}

TEST(Toggle, ARebuildTurnsItOffAgainAndTheNextRunCanFireItAgain) {
    ToggleScene scene;
    ToggleScript& toggle = scene.Toggle(5, {0, 1, 0});
    auto& target = scene.Target(1, {0, 0, 5});
    ToggleScene::Settings(toggle).Link(*target.GetComponent<LevelObjectSettings>());
    Engine::SceneObject& rider = scene.Rider({0, 1, 0});
    scene.Frames(3);
    ASSERT_TRUE(toggle.activated);

    // The event alone must reset the toggle and swap its looks back, since the checks follow
    // without a frame in between.
    EventManager::Trigger(Core::Events::REBUILD_LEVEL);
    EXPECT_FALSE(toggle.activated);
    EXPECT_TRUE(toggle.whenDeactivated->activeSelf());
    EXPECT_FALSE(toggle.whenActivated->activeSelf());

    // The rider has to leave and come back, because a toggle fires on entry and this body was
    // still inside after the first run. The frames after each move let physics notice the exit and
    // then the new overlap.
    rider.transform().SetPosition({0, 1, -5});
    scene.Frames(2);
    rider.transform().SetPosition({0, 1, 0});
    scene.Frames(2);
    EXPECT_TRUE(toggle.activated);
    // One start from each run. The rebuild resets the toggle, not the target's counter.
    EXPECT_EQ(target.activations, 2);
}

TEST(Toggle, ATargetLinkedToASecondToggleAnswersOnlyToTheSecond) {
    ToggleScene scene;
    ToggleScript& a = scene.Toggle(5, {0, 1, 0});
    ToggleScript& b = scene.Toggle(6, {0, 1, 20});
    auto& target = scene.Target(1, {0, 0, 10});
    ToggleScene::Settings(a).Link(*target.GetComponent<LevelObjectSettings>());
    ToggleScene::Settings(b).Link(*target.GetComponent<LevelObjectSettings>());
    // A target holds a single toggle uid, so the second link overwrites 5 with 6.
    EXPECT_EQ(target.GetToggleUid(), 6);
    EXPECT_EQ(*ToggleScene::Settings(a).uidsList, std::vector<std::int32_t>{1}) << "the first keeps drawing its link";

    // The target's uid is still in the first toggle's list, yet nothing starts: the uid held by
    // the target decides, not the list.
    a.Activate();
    EXPECT_EQ(target.activations, 0);
    b.Activate();
    EXPECT_EQ(target.activations, 1);
}

TEST(Toggle, WithoutALevelListOrAMatchingTargetOnlyItsOwnLookChanges) {
    ToggleScene scene;
    ToggleScript& toggle = scene.Toggle(5, {0, 1, 0});
    auto& stranger = scene.Target(1, {0, 0, 5});
    // No toggle with uid 99 exists yet, so activating toggle 5 finds no match.
    stranger.SetToggleUid(99);
    toggle.Activate();
    EXPECT_TRUE(toggle.whenActivated->activeSelf());
    EXPECT_EQ(stranger.activations, 0);

    LevelActivatables::SetCurrent(nullptr);
    // Uid 99 does match the stranger's toggle uid. Only the absent list keeps it from starting,
    // and the toggle must still switch its own state.
    ToggleScript& lonely = scene.Toggle(99, {0, 1, 30});
    lonely.Activate();
    EXPECT_TRUE(lonely.activated);
    EXPECT_EQ(stranger.activations, 0);
}

}  // namespace
}  // namespace Vantoro::Objects
