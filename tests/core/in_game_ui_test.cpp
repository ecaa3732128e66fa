/*
 * Drives the shipped riding screen without a display and checks what it shows and what it asks
 * for. The fixture installs its own preferences and a recording session as the global instances,
 * and each test then instantiates the screen from its template. Buttons are invoked through their
 * own events and the resulting calls end up in the recorder's list, while texts and panels are
 * looked up by path. Time passes through engine ticks of a fixed length, so each wait is a whole
 * number of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_components.h"
#include "core/hud/footer_ui.h"
#include "core/hud/in_game_ui.h"
#include "core/hud/pause_ui.h"
#include "core/hud/play_session_actions.h"
#include "core/hud/user_controls_ui.h"
#include "core/startup.h"
#include "engine/assets/template_library.h"
#include "engine/prefs/prefs.h"
#include "engine/assets/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Vantoro::Core {
namespace {
constexpr float FRAME = 1.0f / 30.0f;

// Records what the screen's buttons asked of the session.
class RecordingSession : public PlaySessionActions {
public:
    std::vector<std::string> calls;
    void Accelerate() override { calls.push_back("Accelerate"); }
    void Brake() override { calls.push_back("Brake"); }
    void LeanBack() override { calls.push_back("LeanBack"); }
    void LeanForward() override { calls.push_back("LeanForward"); }
    void Boost() override { calls.push_back("Boost"); }
    // The code is appended, so a release with code 2 is recorded as "ButtonUp2" and can be matched
    // to its press.
    void ButtonUp(int code) override { calls.push_back("ButtonUp" + std::to_string(code)); }
    void Pause() override { calls.push_back("Pause"); }
    void Retry() override { calls.push_back("Retry"); }
    void ToCheckpoint() override { calls.push_back("ToCheckpoint"); }
    void Quit() override { calls.push_back("Quit"); }
    void NextOrResume() override { calls.push_back("NextOrResume"); }
    void DoubleReward() override { calls.push_back("DoubleReward"); }
};

// The shipped riding screen, instantiated headless with a recording session behind it.
class InGameUITest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::SetInstance(&prefs);
        RegisterGameComponents(Engine::ComponentRegistry::Global());
        ASSERT_TRUE(Startup::CreatePersistentRoot(engine));
        PlaySessionActions::SetCurrent(&session);
    }
    // Runs while the members are still alive, so the globals let go of prefs and session before
    // either is destroyed.
    void TearDown() override {
        PlaySessionActions::SetCurrent(nullptr);
        Engine::Prefs::SetInstance(nullptr);
    }
    InGameUI& Screen() {
        auto* root = Engine::TemplateLibrary::Global().Instantiate(engine, "UI/InGameUI");
        EXPECT_NE(root, nullptr);
        // One frame lets the new screen's start code run before a test touches it.
        engine.Tick(FRAME);
        return *root->GetComponent<InGameUI>();
    }
    Engine::SceneObject& Child(InGameUI& ui, const std::string& path) {
        auto* t = ui.transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->sceneObject();
    }
    std::string TextOf(InGameUI& ui, const std::string& path) { return Child(ui, path).GetComponent<Engine::Text>()->text(); }
    void Run(float seconds) {
        // Rounds to the nearest whole frame: 0.7 s gives 21 ticks. Without the added half, a
        // quotient just below a whole number would lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) engine.Tick(FRAME);
    }

    Engine::Prefs prefs;
    RecordingSession session;
    // Declared last and so destroyed first, while the prefs and the session behind its screens
    // still exist.
    Engine::Engine engine;
};

TEST_F(InGameUITest, TheTimerShowsMinutesSecondsAndHundredthsUnclamped) {
    auto& ui = Screen();
    struct Case { float time; const char* text; };
    // 75.25 s is 1 minute, 15 seconds and 25 hundredths. Below zero the parts carry their own
    // signs: -1.5 gives 0 minutes, -1 second and -50 hundredths.
    for (auto [time, text] : std::vector<Case>{{0.0f, "00:00:00"}, {75.25f, "01:15:25"}, {-1.5f, "00:-01:-50"}}) {
        ui.UpdateTimer(time);
        EXPECT_EQ(TextOf(ui, "Timer/TimerText"), text) << time;
    }
}

TEST_F(InGameUITest, TwoBackFlipsShowX1ThenX2AndRestartTheNoticesTime) {
    auto& ui = Screen();
    ui.ProcessBackFlip(1, -0.5f);
    EXPECT_EQ(TextOf(ui, "Notices/Backflip"), "Backflip x1");
    EXPECT_EQ(TextOf(ui, "Notices/TimeStunt"), " -0.5");
    Run(1.0f);
    ui.ProcessBackFlip(2, -1.0f);
    EXPECT_EQ(TextOf(ui, "Notices/Backflip"), "Backflip x2");
    Run(1.0f);
    EXPECT_TRUE(Child(ui, "Notices/Backflip").activeSelf()) << "the second flip restarted the display time";
    // The check above came 2.0 s after the first flip but 1.0 s after the second; this one comes
    // 1.7 s after the second. A notice that lasts between those two times passes only if the
    // second flip restarted it.
    Run(0.7f);
    EXPECT_FALSE(Child(ui, "Notices/Backflip").activeSelf());
}

TEST_F(InGameUITest, TheStoredHandPicksTheLayoutAndAMissingChoiceIsStoredAsRight) {
    for (int hand : {-1, 0, 1}) {
        SCOPED_TRACE(hand);
        // -1 stands for a player who never chose: the key is removed, and the setup must both pick
        // the right-handed layout and write the key.
        if (hand < 0) prefs.DeleteKey(InGameUI::HAND_PREF);
        else prefs.SetInt(InGameUI::HAND_PREF, hand);
        auto& ui = Screen();
        ui.SetupBikeUIControls();
        const bool right = hand <= 0;
        EXPECT_EQ(Child(ui, "ControlButtons/RightHanded").activeSelf(), right);
        EXPECT_EQ(Child(ui, "ControlButtons/LeftHanded").activeSelf(), !right);
        EXPECT_TRUE(prefs.HasKey(InGameUI::HAND_PREF));
        ASSERT_NE(ui.toCheckpointButton.get(), nullptr);
        EXPECT_FALSE(ui.toCheckpointButton->activeSelf());
        ui.SetCheckpointButtonActive(true);
        EXPECT_TRUE(ui.toCheckpointButton->activeSelf());
        // The tick lets the destruction go through, so this screen is gone before the next hand
        // builds another.
        engine.Destroy(ui.sceneObject());
        engine.Tick(FRAME);
    }
}

TEST_F(InGameUITest, DriveButtonsActWhileHeldAndReleaseWithTheirCode) {
    auto& ui = Screen();
    ui.SetupBikeUIControls();
    // The order matters: each button's position in this list is the code its release is expected
    // to send, 0 to 3.
    for (const char* name : {"Accelerate", "Brake", "LeanForward", "LeanBack"}) {
        auto* button = Child(ui, std::string("ControlButtons/RightHanded/") + name).GetComponent<Engine::Button>();
        button->onPointerDown().Invoke();
        button->onPointerUp().Invoke();
    }
    Child(ui, "InGameHeader/PauseButton").GetComponent<Engine::Button>()->onClick().Invoke();
    EXPECT_EQ(session.calls, (std::vector<std::string>{"Accelerate", "ButtonUp0", "Brake", "ButtonUp1", "LeanForward",
                                                       "ButtonUp2", "LeanBack", "ButtonUp3", "Pause"}));
}

TEST_F(InGameUITest, PauseAndFinishFootersShowTheButtonsOfTheirState) {
    auto& ui = Screen();
    ui.Setup(GameState::Game, false);
    ui.Pause();
    Run(0.6f);
    EXPECT_TRUE(ui.pause->shown());
    EXPECT_FALSE(ui.controls->shown());
    EXPECT_EQ(TextOf(ui, "Footer/NextButton/Label"), "Resume");
    Child(ui, "Footer/RetryButton").GetComponent<Engine::Button>()->onClick().Invoke();
    EXPECT_EQ(session.calls.back(), "Retry");

    Progression::LevelResult editorRun;
    editorRun.isEditor = true;
    ui.LevelFinish(editorRun);
    EXPECT_FALSE(Child(ui, "Footer/NextButton").activeSelf());
    EXPECT_TRUE(Child(ui, "Footer/EditorButton").activeSelf());
    // The same footer is used again with no reset between, so this finish must turn the Next
    // button back on after the editor run hid it.
    Progression::LevelResult userLevel;
    userLevel.isUserLevel = true;
    ui.LevelFinish(userLevel);
    EXPECT_TRUE(Child(ui, "Footer/NextButton").activeSelf());
    EXPECT_TRUE(Child(ui, "Footer/VoteButton").activeSelf());
    EXPECT_EQ(TextOf(ui, "Footer/NextButton/Label"), "Next");
}

TEST_F(InGameUITest, ThePausePanelArrivesFromTheRightAndLeavesToTheLeft) {
    auto& ui = Screen();
    auto& rect = *ui.pause->GetComponent<Engine::RectTransform>();
    ui.Pause();
    // Long enough for the slide to end; the exact comparison needs the panel to land on its
    // target, not just near it.
    Run(0.6f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, ui.pause->contentPos.x);
    ui.Resume();
    Run(0.6f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -1400.0f);
    // No frame runs between this call and the check, so the panel must jump at once. It goes back
    // to the right, the side the next pause brings it in from.
    ui.Hide(false);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 1400.0f);
}

}  // namespace
}  // namespace Vantoro::Core
