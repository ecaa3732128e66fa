/*
 * Runs the row of buttons shown in pause and after a run. Start wires clicks to the play session
 * once, and Show picks the visible buttons and texts for the situation before sliding the panel
 * in. Button and label references may be unset; each is tested before use.
 */
#include "core/hud/footer_ui.h"

#include "core/hud/hud_texts.h"
#include "core/hud/play_session_actions.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Vantoro::Core {
void FooterUI::DeclareFields(Engine::FieldList<FooterUI>& f) {
    // Brings in the base panel's fields, so data can set them on this component too.
    f.Include(&SlidingPanelUI::DeclareFields);
    f.Field("nextLabel", &FooterUI::nextLabel, "Label of the next button: Resume or Next");
    f.Field("doubleText", &FooterUI::doubleText, "Cash reward on the double-reward button");
    f.Field("exitButton", &FooterUI::exitButton, "Leaves the level");
    f.Field("retryButton", &FooterUI::retryButton, "Starts the run again");
    f.Field("doubleButton", &FooterUI::doubleButton, "Double-reward offer");
    f.Field("nextButton", &FooterUI::nextButton, "Resumes in pause, goes on after a finish");
    f.Field("editorButton", &FooterUI::editorButton, "Back to the editor after a test run");
    f.Field("shareButton", &FooterUI::shareButton, "Offers the tested level for sharing");
    f.Field("voteButton", &FooterUI::voteButton, "Vote on a player's level");
}

// The method pointer is captured by value and the session is looked up at click time, so the
// binding does not depend on a session existing at Start.
void FooterUI::Bind(const Engine::Ref<Engine::Button>& button, void (PlaySessionActions::*action)()) {
    auto* b = button.get();
    if (!b) return;
    b->onClick().AddListener([action] {
        if (auto* session = PlaySessionActions::Current()) (session->*action)();
    });
}

void FooterUI::Start() {
    Bind(retryButton, &PlaySessionActions::Retry);
    Bind(exitButton, &PlaySessionActions::Quit);
    Bind(nextButton, &PlaySessionActions::NextOrResume);
    // Shares its action with the next button, as Show makes one or the other visible.
    Bind(editorButton, &PlaySessionActions::NextOrResume);
    // This Start stands in for the base panel's, so the base version has to be called explicitly.
    SlidingPanelUI::Start();
}

void FooterUI::SetVisible(const Engine::Ref<Engine::Button>& button, bool visible) {
    if (auto* b = button.get()) b->sceneObject().SetActive(visible);
}

void FooterUI::Show(bool isPause, const Progression::LevelResult* result) {
    // A result passed during pause is ignored. The flag also guards the dereferences below, since
    // result may be null.
    const bool withResult = result && !isPause;
    const bool editorRun = withResult && result->isEditor;
    const bool userLevel = withResult && result->isUserLevel;
    SetVisible(nextButton, !editorRun);
    SetVisible(editorButton, editorRun);
    SetVisible(shareButton, editorRun);
    SetVisible(voteButton, userLevel);
    // The doubled reward is paid for by watching an advertisement; the game shows none, so the
    // offer never appears.
    SetVisible(doubleButton, false);
    // Shows a whole number, and 0 in pause or without a result.
    if (auto* text = doubleText.get()) text->SetText(std::to_string(withResult ? static_cast<int>(result->cashReward) : 0));
    if (auto* label = nextLabel.get()) label->SetText(HudTexts::Translate(isPause ? "Resume" : "Next"));
    // The qualifier is needed because the Show defined here hides the base panel's.
    SlidingPanelUI::Show(true);
}

}  // namespace Vantoro::Core
