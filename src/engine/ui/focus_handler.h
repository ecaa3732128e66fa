#pragma once
// Implemented by components that take the keyboard while selected (text inputs). The event
// system selects the nearest one above a press and drops the selection on a press elsewhere.
namespace Vantoro::Engine {

class Input;

class FocusHandler {
public:
    virtual ~FocusHandler() = default;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // Once per frame while selected, with this frame's keys and typed text.
    virtual void OnKeyboard(const Input& input) {}
};

}  // namespace Vantoro::Engine
