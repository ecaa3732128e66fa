#pragma once
// Keyboard, pointer, touch and gamepad state for the current frame. Devices (the SDL window, a
// recorded input script, a test) feed events; BeginFrame turns them into held / pressed / released
// state.
// The mouse stands in for the first touch; the device back key is Escape.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/math/math_types.h"

namespace Vantoro::Engine {

enum class Key : std::uint16_t {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Enter, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash,
    Count
};

// The device back key of a phone maps to Escape on a desktop.
inline constexpr Key KEY_BACK = Key::Escape;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};       // pixels, origin bottom-left, y up
    Vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

enum class InputEventType {
    KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, Scroll, Text, TouchDown, TouchUp, TouchMove,
    PadButtonDown, PadButtonUp, PadAxisMove, PadAdded, PadRemoved
};

struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    Key key = Key::Unknown;
    int button = 0;          // pointer button 0 left, 1 right, 2 middle; finger id for touches;
                             // the PadButton or PadAxis of a gamepad event
    Vec2 position{0.0f};     // pointer position, pixels from the bottom-left
    float scroll = 0.0f;     // scroll amount; the position of a gamepad axis
    std::string text{};
    int device = 0;          // which gamepad
};

class Input {
public:
    static constexpr int MOUSE_BUTTONS = 3;
    static constexpr int MOUSE_TOUCH_ID = 0;

    // Queued now, applied at the next BeginFrame, in order.
    void Push(InputEvent event) {
        if (observer_) observer_(event);
        queue_.push_back(std::move(event));
    }
    // Sees every event as it is queued (the session recorder).
    void SetObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }
    void BeginFrame();

    bool GetKey(Key key) const { return Valid(key) && held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return Valid(key) && pressed_[Index(key)]; }
    bool GetKeyUp(Key key) const { return Valid(key) && released_[Index(key)]; }
    bool anyKeyDown() const;

    bool GetMouseButton(int button) const { return InRange(button) && mouseHeld_[button]; }
    bool GetMouseButtonDown(int button) const { return InRange(button) && mousePressed_[button]; }
    bool GetMouseButtonUp(int button) const { return InRange(button) && mouseReleased_[button]; }
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseDelta() const { return mouseDelta_; }
    float scrollDelta() const { return scrollDelta_; }
    const std::string& textThisFrame() const { return text_; }

    // Real touches, then the mouse as finger 0 while its left button is held or just released.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_[static_cast<std::size_t>(i)]; }
    const std::vector<Touch>& touches() const { return touches_; }

    const Gamepads& gamepads() const { return pads_; }

    // Forget everything held (window lost focus). Takes effect at the next BeginFrame, after the
    // events queued before it, so held keys and buttons report their release edge.
    void ReleaseAll() { releaseMarks_.push_back(queue_.size()); }
    // True during the frame after ReleaseAll: the window lost focus (a running game pauses).
    bool focusLost() const { return focusLost_; }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static bool Valid(Key key) { return Index(key) < KEY_COUNT; }
    static bool InRange(int b) { return b >= 0 && b < MOUSE_BUTTONS; }
    void Apply(const InputEvent& e);
    void ApplyPad(const InputEvent& e);
    void ApplyKey(Key key, bool down);
    void ApplyMouseButton(int button, bool down);
    void MovePointer(Vec2 position);
    void ReleaseHeld();
    void AgeTouches();
    void RebuildTouchList();

    static constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(Key::Count);
    std::array<bool, KEY_COUNT> held_{}, pressed_{}, released_{};
    std::array<bool, MOUSE_BUTTONS> mouseHeld_{}, mousePressed_{}, mouseReleased_{};
    Vec2 mousePosition_{0.0f}, mouseDelta_{0.0f};
    float scrollDelta_ = 0.0f;
    std::string text_;
    std::vector<Touch> fingerTouches_;   // real touches, in the order they began
    std::optional<Touch> mouseTouch_;
    std::vector<Touch> touches_;         // what GetTouch reads: fingers, then the mouse
    Gamepads pads_;
    std::vector<InputEvent> queue_;
    std::function<void(const InputEvent&)> observer_;
    std::vector<std::size_t> releaseMarks_;  // queue positions at which ReleaseAll was called
    bool focusLost_ = false;
};

// Name of a key as recorded input scripts write it ("A", "Space", "Left"); Unknown when unknown.
const char* KeyName(Key key);
Key KeyFromName(const std::string& name);

}  // namespace Vantoro::Engine
