#include "core/hud/pause_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "frontend/constants.h"

namespace Vantoro::Core {

Engine::Vec2 PauseUI::HiddenPosition(Engine::Vec2 shown, Engine::Vec2) const {
    return {Frontend::Constants::MAX_SCREEN_WIDTH, shown.y};
}

void PauseUI::Show(bool animated) {
    Init();
    contentPosLeft = {-Frontend::Constants::MAX_SCREEN_WIDTH, contentPos.y};
    contentPosRight = {Frontend::Constants::MAX_SCREEN_WIDTH, contentPos.y};
    if (animated) rect().SetAnchoredPosition(contentPosRight);
    SlidingPanelUI::Show(animated);
}

void PauseUI::Hide(bool animated) {
    Init();
    contentPosLeft = {-Frontend::Constants::MAX_SCREEN_WIDTH, contentPos.y};
    contentPosRight = {Frontend::Constants::MAX_SCREEN_WIDTH, contentPos.y};
    // Leaving slides out to the left; a jump puts it back on the right for the next arrival.
    contentPosHidden = animated ? contentPosLeft : contentPosRight;
    SlidingPanelUI::Hide(animated);
}

}  // namespace Vantoro::Core
