#pragma once
// An on/off switch: a click flips it; the check graphic shows while it is on.
#include <string_view>

#include "engine/scene/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class Toggle : public Selectable {
public:
    std::string_view TypeName() const override { return "Toggle"; }
    static void DeclareFields(FieldList<Toggle>& f);
    std::uint32_t pointerEvents() const override { return Selectable::pointerEvents() | PointerEvent::Click; }

    bool isOn() const { return isOn_; }
    // Notifies onValueChanged only when the value changes and `notify` is set.
    void SetIsOn(bool value, bool notify = true);
    UiEvent<bool>& onValueChanged() { return onValueChanged_; }
    void SetCheckGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void Awake() override;

private:
    void ShowCheck();

    bool isOn_ = false;
    Ref<Graphic> check_;
    UiEvent<bool> onValueChanged_;
};

}  // namespace Vantoro::Engine
