#pragma once
// The pause panel. It arrives from the right and leaves to the left; hidden without animation it
// waits on the right, ready to arrive again.
#include "core/hud/sliding_panel_ui.h"

namespace Vantoro::Core {

class PauseUI : public SlidingPanelUI {
public:
    std::string_view TypeName() const override { return "PauseUI"; }
    static void DeclareFields(Engine::FieldList<PauseUI>& f) { f.Include(&SlidingPanelUI::DeclareFields); }

    void Show(bool animated) override;
    void Hide(bool animated) override;

    Engine::Vec2 contentPosLeft{0.0f};
    Engine::Vec2 contentPosRight{0.0f};

protected:
    Engine::Vec2 HiddenPosition(Engine::Vec2 shown, Engine::Vec2 size) const override;
};

}  // namespace Vantoro::Core
