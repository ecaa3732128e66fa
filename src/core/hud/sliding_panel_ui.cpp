/*
 * Slides a panel between its authored place and the one its subclass names in HiddenPosition. Show
 * and Hide both run Init first, so they may be called before Start. A hidden panel is only moved
 * away; its object stays active.
 */
#include "core/hud/sliding_panel_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tweener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace Vantoro::Core {

void SlidingPanelUI::DeclareFields(Engine::FieldList<SlidingPanelUI>& f) {
    f.Field("hideOnStart", &SlidingPanelUI::hideOnStart, "Hidden before its first frame");
}

Engine::RectTransform& SlidingPanelUI::rect() {
    if (!tr_) tr_ = &Engine::RectTransform::Ensure(sceneObject());
    return *tr_;
}

void SlidingPanelUI::Init() {
    if (inited) return;
    // A second reading during a slide would take a halfway position for the authored one.
    inited = true;
    contentPos = rect().anchoredPosition();
    contentPosHidden = HiddenPosition(contentPos, rect().size());
}

void SlidingPanelUI::Start() {
    Init();
    if (hideOnStart) Hide(false);
}

void SlidingPanelUI::MoveTo(Engine::Vec2 position, bool animated, float delay) {
    // A slide still under way would otherwise keep writing its own positions over the new move.
    Engine::Tweener::Of(engine()).KillTarget(rect());
    if (!animated) {
        rect().SetAnchoredPosition(position);
        return;
    }
    Engine::UiTweens::AnchoredPosition(rect(), position, MOVE_TIME).SetDelay(delay).SetUnscaled();
}

void SlidingPanelUI::Show(bool animated) {
    Init();
    shown_ = true;
    sceneObject().SetActive(true);
    MoveTo(contentPos, animated, SHOW_DELAY);
}

void SlidingPanelUI::Hide(bool animated) {
    Init();
    shown_ = false;
    MoveTo(contentPosHidden, animated, 0.0f);
}

}  // namespace Vantoro::Core
