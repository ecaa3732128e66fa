#include "engine/ui/button.h"

namespace Vantoro::Engine {

void Button::OnPointerDown(PointerEventData& data) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(data);
    onPointerDown_.Invoke();
}

void Button::OnPointerUp(PointerEventData& data) {
    // A release always ends a hold, even if the button was disabled meanwhile: a drive button
    // must never stay pressed.
    const bool wasHeld = isHeld();
    Selectable::OnPointerUp(data);
    if (wasHeld) onPointerUp_.Invoke();
}

void Button::OnDisable() {
    const bool wasHeld = isHeld();
    Selectable::OnDisable();
    if (wasHeld) onPointerUp_.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick_.Invoke();
}

}  // namespace Vantoro::Engine
