#pragma once
// A pressable widget. onClick fires on a release over the button that began on it; onPointerDown
// and onPointerUp fire on every press and release, for buttons that act while held (the drive
// buttons). A callback with an argument is a listener that captures it.
#include <string_view>

#include "engine/assets/component_fields.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Vantoro::Engine {

class Button : public Selectable {
public:
    static void DeclareFields(FieldList<Button>& f) { f.Include(&Selectable::DeclareFields); }
    std::string_view TypeName() const override { return "Button"; }
    std::uint32_t pointerEvents() const override { return Selectable::pointerEvents() | PointerEvent::Click; }

    UiEvent<>& onClick() { return onClick_; }
    UiEvent<>& onPointerDown() { return onPointerDown_; }
    UiEvent<>& onPointerUp() { return onPointerUp_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

protected:
    // A hidden or disabled button no longer hears the release, so its hold ends here.
    void OnDisable() override;

private:
    UiEvent<> onClick_;
    UiEvent<> onPointerDown_;
    UiEvent<> onPointerUp_;
};

}  // namespace Vantoro::Engine
