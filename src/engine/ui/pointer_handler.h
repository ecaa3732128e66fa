#pragma once
// Implemented by components that take pointer events. A component says which events it takes
// through pointerEvents(), so the event system can find, for each kind, the nearest object up the
// hierarchy from the one under the pointer that takes it: a button inside a scroll view takes the
// press and the click, while the drag goes on to the scroll view.
#include <cstdint>

namespace Vantoro::Engine {

class SceneObject;
struct PointerEventData;

enum class PointerEvent : std::uint32_t {
    Enter = 1u << 0,
    Exit = 1u << 1,
    Down = 1u << 2,
    Up = 1u << 3,
    Click = 1u << 4,
    InitializePotentialDrag = 1u << 5,
    BeginDrag = 1u << 6,
    Drag = 1u << 7,
    EndDrag = 1u << 8,
    Drop = 1u << 9,
    Scroll = 1u << 10,
};

constexpr std::uint32_t operator|(PointerEvent a, PointerEvent b) {
    return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b);
}
constexpr std::uint32_t operator|(std::uint32_t a, PointerEvent b) { return a | static_cast<std::uint32_t>(b); }

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual std::uint32_t pointerEvents() const = 0;
    bool Takes(PointerEvent kind) const { return (pointerEvents() & static_cast<std::uint32_t>(kind)) != 0; }

    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnDrop(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}

    // True when an active, enabled component of `object` takes the kind.
    static bool ObjectTakes(const SceneObject& object, PointerEvent kind);
    // The nearest of `start` and its ancestors that takes the kind; null when none does.
    static SceneObject* FindTaker(SceneObject* start, PointerEvent kind);
    // Delivers to every taking component of `object`; false when none took it.
    static bool Send(SceneObject& object, PointerEvent kind, PointerEventData& data);
    // Delivers to the nearest taker above `from` (not `from` itself): how a widget that declines a
    // drag hands it on to the scroll view around it. Returns the object that took it.
    static SceneObject* SendToAncestors(SceneObject& from, PointerEvent kind, PointerEventData& data);

private:
    void Deliver(PointerEvent kind, PointerEventData& data);
};

}  // namespace Vantoro::Engine
