#pragma once
// Callbacks for any pointer event on its object, for controls that act on press, drag and
// release rather than on a click (the editor's move and rotate handles).
#include <array>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace Vantoro::Engine {

class PointerTrigger : public Component, public PointerHandler {
public:
    std::string_view TypeName() const override { return "PointerTrigger"; }
    std::uint32_t pointerEvents() const override { return kinds_; }

    // The trigger takes an event kind once something listens for it.
    UiEvent<PointerEventData&>& On(PointerEvent kind);

    void OnPointerEnter(PointerEventData& data) override { Fire(PointerEvent::Enter, data); }
    void OnPointerExit(PointerEventData& data) override { Fire(PointerEvent::Exit, data); }
    void OnPointerDown(PointerEventData& data) override { Fire(PointerEvent::Down, data); }
    void OnPointerUp(PointerEventData& data) override { Fire(PointerEvent::Up, data); }
    void OnPointerClick(PointerEventData& data) override { Fire(PointerEvent::Click, data); }
    void OnInitializePotentialDrag(PointerEventData& data) override { Fire(PointerEvent::InitializePotentialDrag, data); }
    void OnBeginDrag(PointerEventData& data) override { Fire(PointerEvent::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Fire(PointerEvent::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Fire(PointerEvent::EndDrag, data); }
    void OnDrop(PointerEventData& data) override { Fire(PointerEvent::Drop, data); }
    void OnScroll(PointerEventData& data) override { Fire(PointerEvent::Scroll, data); }

private:
    static constexpr std::size_t KIND_COUNT = 11;
    static std::size_t IndexOf(PointerEvent kind);
    void Fire(PointerEvent kind, PointerEventData& data) { events_[IndexOf(kind)].Invoke(data); }

    std::uint32_t kinds_ = 0;
    std::array<UiEvent<PointerEventData&>, KIND_COUNT> events_;
};

}  // namespace Vantoro::Engine
