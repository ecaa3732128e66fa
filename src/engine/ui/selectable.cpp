/*
 * Turns pointer events and the interactable switches into one of three states and shows it on the
 * target graphic. The handlers only keep two flags, held and pointer inside; state() derives the
 * state from them on demand. ApplyLook then sets the tint and lets SwapSprite change the picture.
 * It runs on press, on release and in every LateUpdate, which is how changes in the flags, colours
 * or canvas groups reach the screen without a call of their own.
 */
#include "engine/ui/selectable.h"

#include "engine/assets/component_fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace Vantoro::Engine {

void Selectable::DeclareFields(FieldList<Selectable>& f) {
    f.Field("interactable", &Selectable::interactable_, "Can be pressed");
    f.Field("normalColor", &Selectable::normalTint_, "Tint of the target graphic at rest");
    f.Field("pressedColor", &Selectable::pressedTint_, "Tint while held down");
    f.Field("disabledColor", &Selectable::disabledTint_, "Tint while it cannot be pressed");
    f.Field("targetGraphic", &Selectable::targetGraphic_, "The graphic that shows the state");
    // Only the loaded texture is kept, not its path, so the field can be set but not read back.
    f.WriteOnly<std::string>(
        "pressedSprite", [](Selectable& s, std::string path) { s.pressedSprite_ = Texture::Load(path); },
        "Picture shown while held down (asset path)");
    f.WriteOnly<std::string>(
        "disabledSprite", [](Selectable& s, std::string path) { s.disabledSprite_ = Texture::Load(path); },
        "Picture shown while it cannot be pressed (asset path)");
}

void Selectable::Awake() {
    // A graphic that was already assigned wins; otherwise one on the same object is used, if there
    // is one.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

// Drops a press in progress, so the widget does not come back looking pressed when enabled again.
void Selectable::OnDisable() {
    held_ = false;
    pointerInside_ = false;
}

std::uint32_t Selectable::pointerEvents() const {
    return PointerEvent::Down | PointerEvent::Up | PointerEvent::Enter | PointerEvent::Exit;
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(sceneObject()); }

// Disabled outranks a press. Sliding off while holding gives Normal but leaves held_ set, so
// sliding back on gives Pressed again.
Selectable::State Selectable::state() const {
    if (!IsInteractable()) return State::Disabled;
    return held_ && pointerInside_ ? State::Pressed : State::Normal;
}

void Selectable::SetLookColors(Vec4 normal, Vec4 pressed, Vec4 disabled) {
    normalTint_ = normal;
    pressedTint_ = pressed;
    disabledTint_ = disabled;
}

void Selectable::SetLookSprites(std::shared_ptr<Texture> pressed, std::shared_ptr<Texture> disabled) {
    pressedSprite_ = std::move(pressed);
    disabledSprite_ = std::move(disabled);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    held_ = true;
    // A press implies the pointer is over the widget, so Pressed does not depend on an enter event
    // having come first.
    pointerInside_ = true;
    ApplyLook();
}

// Clears the flag even when not interactable, so a widget switched off during a press does not
// stay held.
void Selectable::OnPointerUp(PointerEventData&) {
    held_ = false;
    ApplyLook();
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }

void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Selectable::ApplyLook() {
    Graphic* graphic = targetGraphic_.get();
    if (!graphic) return;
    const State now = state();
    graphic->SetTint(now == State::Pressed ? pressedTint_ : now == State::Disabled ? disabledTint_ : normalTint_);
    SwapSprite(now);
}

void Selectable::SwapSprite(State now) {
    auto* image = dynamic_cast<Image*>(targetGraphic_.get());
    // This runs every frame, so an unchanged state must leave the image alone; other code can then
    // change the resting picture freely.
    if (!image || now == shownState_) return;
    // Saved only on leaving Normal. Going from Pressed to Disabled, the image may already show a
    // state picture, and saving that would lose the one to put back.
    if (shownState_ == State::Normal) normalSprite_ = image->sprite();
    const std::shared_ptr<Texture>& stateSprite = now == State::Pressed ? pressedSprite_ : disabledSprite_;
    if (now == State::Normal)
        image->SetSprite(normalSprite_);
    else if (stateSprite)
        image->SetSprite(stateSprite);
    shownState_ = now;
}

}  // namespace Vantoro::Engine
