#pragma once
// The bottom bar of the pause and finish states: exit, retry and next (or resume), plus the
// editor's buttons after a test run and the vote after a player's level. Hidden, it waits below
// the screen by its own height.
#include <optional>

#include "core/hud/sliding_panel_ui.h"
#include "progression/level_result.h"

namespace Vantoro::Engine {
class Button;
class Text;
}  // namespace Vantoro::Engine

namespace Vantoro::Core {

class PlaySessionActions;

class FooterUI : public SlidingPanelUI {
public:
    std::string_view TypeName() const override { return "FooterUI"; }
    static void DeclareFields(Engine::FieldList<FooterUI>& f);

    // The pause footer (no result) or the finish footer for `result`; slides in.
    void Show(bool isPause, const Progression::LevelResult* result);
    // As a plain panel it is the pause footer.
    void Show(bool) override { Show(true, nullptr); }

    Engine::Ref<Engine::Text> nextLabel;
    Engine::Ref<Engine::Text> doubleText;
    Engine::Ref<Engine::Button> exitButton, retryButton, doubleButton, nextButton, editorButton, shareButton,
        voteButton;

protected:
    void Start() override;
    Engine::Vec2 HiddenPosition(Engine::Vec2 shown, Engine::Vec2 size) const override {
        return shown - Engine::Vec2(0.0f, size.y);
    }

private:
    void Bind(const Engine::Ref<Engine::Button>& button, void (PlaySessionActions::*action)());
    static void SetVisible(const Engine::Ref<Engine::Button>& button, bool visible);
};

}  // namespace Vantoro::Core
