#include "core/hud/footer_ui.h"

#include "core/hud/hud_texts.h"
#include "core/hud/play_session_actions.h"
#include "engine/assets/template_fields.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Vantoro::Core {
void FooterUI::ApplyFields(const Engine::TemplateFields& fields) {
    SlidingPanelUI::ApplyFields(fields);
    nextLabel = fields.Get<Engine::Text>("nextLabel");
    doubleText = fields.Get<Engine::Text>("doubleText");
    exitButton = fields.Get<Engine::Button>("exitButton");
    retryButton = fields.Get<Engine::Button>("retryButton");
    doubleButton = fields.Get<Engine::Button>("doubleButton");
    nextButton = fields.Get<Engine::Button>("nextButton");
    editorButton = fields.Get<Engine::Button>("editorButton");
    shareButton = fields.Get<Engine::Button>("shareButton");
    voteButton = fields.Get<Engine::Button>("voteButton");
}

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
    Bind(editorButton, &PlaySessionActions::NextOrResume);
    SlidingPanelUI::Start();
}

void FooterUI::SetVisible(const Engine::Ref<Engine::Button>& button, bool visible) {
    if (auto* b = button.get()) b->sceneObject().SetActive(visible);
}

void FooterUI::Show(bool isPause, const Progression::LevelResult* result) {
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
    if (auto* text = doubleText.get()) text->SetText(std::to_string(withResult ? static_cast<int>(result->cashReward) : 0));
    if (auto* label = nextLabel.get()) label->SetText(HudTexts::Translate(isPause ? "Resume" : "Next"));
    SlidingPanelUI::Show(true);
}

}  // namespace Vantoro::Core
