/*
 * Switches on a click and keeps the check graphic's enabled state equal to isOn_.
 */
#include "engine/ui/toggle.h"

#include "engine/assets/component_fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

namespace Vantoro::Engine {

void Toggle::DeclareFields(FieldList<Toggle>& f) {
    f.Include(&Selectable::DeclareFields);
    f.Field("isOn", &Toggle::isOn_, "Starts switched on");
    f.Field("checkGraphic", &Toggle::check_, "The graphic shown while on");
}

void Toggle::Awake() {
    Selectable::Awake();
    // isOn_ may have been loaded without SetIsOn, so the graphic is matched here, with no
    // notification.
    ShowCheck();
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    check_ = graphic;
    ShowCheck();
}

void Toggle::SetIsOn(bool value, bool notify) {
    if (value == isOn_) return;
    isOn_ = value;
    // Updated before the callbacks, so a listener sees the graphic already matching.
    ShowCheck();
    if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowCheck() {
    if (Graphic* check = check_.get()) check->SetEnabled(isOn_);
}

}  // namespace Vantoro::Engine
