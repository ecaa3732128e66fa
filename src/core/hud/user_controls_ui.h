#pragma once
// The on-screen drive buttons. Hidden, they wait below the screen by twice their height.
#include "core/hud/sliding_panel_ui.h"

namespace Vantoro::Core {

class UserControlsUI : public SlidingPanelUI {
public:
    std::string_view TypeName() const override { return "UserControlsUI"; }
    static void DeclareFields(Engine::FieldList<UserControlsUI>& f) { f.Include(&SlidingPanelUI::DeclareFields); }

protected:
    Engine::Vec2 HiddenPosition(Engine::Vec2 shown, Engine::Vec2 size) const override {
        return shown - Engine::Vec2(0.0f, 2.0f * size.y);
    }
};

}  // namespace Vantoro::Core
