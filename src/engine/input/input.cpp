/*
 * Queues events as they arrive and replays them in order at BeginFrame, so state stays fixed for
 * the rest of the frame. BeginFrame first clears the last frame's edges, deltas and text and ages
 * the touches, then applies the queue, and finally rebuilds the public touch list. Focus-loss
 * marks are replayed at the queue position where they were made. Left mouse presses also drive a
 * touch of their own, kept apart from finger touches until that rebuild.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>

namespace Vantoro::Engine {
namespace {

// The pointer is into the vector, so adding or erasing touches invalidates it.
Touch* FindTouch(std::vector<Touch>& touches, int id) {
    const auto found = std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
    return found == touches.end() ? nullptr : &*found;
}

void BeginTouch(Touch& touch, int id, Vec2 position) {
    touch = Touch{id, position, Vec2(0.0f), TouchPhase::Began};
}

void MoveTouch(Touch& touch, Vec2 position) {
    // Deltas add up over the frame: moves from x 10 to 14 and then to 11 leave a delta of 1.
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    // A touch that began this frame stays Began even if it moves, so the start is not hidden from
    // game code.
    if (touch.phase == TouchPhase::Stationary && touch.deltaPosition != Vec2(0.0f)) touch.phase = TouchPhase::Moved;
}

void EndTouch(Touch& touch, Vec2 position) {
    // Lifting the finger somewhere new still counts towards this frame's delta.
    MoveTouch(touch, position);
    touch.phase = TouchPhase::Ended;
}

bool IsFinished(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }

void AgeTouch(Touch& touch) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vec2(0.0f);
}

void ApplyTouchEvent(std::vector<Touch>& touches, const InputEvent& e) {
    // Touch events carry the finger id in button. A move or release for an unknown finger is
    // ignored.
    Touch* existing = FindTouch(touches, e.button);
    if (e.type == InputEventType::TouchDown) {
        // A repeated down for a known finger restarts its entry instead of adding a duplicate.
        if (!existing) existing = &touches.emplace_back();
        BeginTouch(*existing, e.button, e.position);
    } else if (existing && e.type == InputEventType::TouchMove) {
        MoveTouch(*existing, e.position);
    } else if (existing && e.type == InputEventType::TouchUp) {
        EndTouch(*existing, e.position);
    }
}

// Written out in the order of the Key enum, which starts at Unknown.
constexpr const char* KEY_NAMES[] = {
    "Unknown",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "Space", "Enter", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "Comma", "Period", "Slash",
};
// Catches a key added to the enum without a name; a swapped order would still compile, so both
// lists must be edited together.
static_assert(std::size(KEY_NAMES) == static_cast<std::size_t>(Key::Count), "every key needs a name");

bool SameNameIgnoringCase(const std::string& a, const char* b) {
    const std::string_view other(b);
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               // The casts matter because tolower is undefined for negative char values other than
               // EOF.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void Input::BeginFrame() {
    pressed_.fill(false);
    released_.fill(false);
    mousePressed_.fill(false);
    mouseReleased_.fill(false);
    mouseDelta_ = Vec2(0.0f);
    scrollDelta_ = 0.0f;
    text_.clear();
    pads_.BeginFrame();
    // Must run before the queue is applied, or touches that end in this frame would be removed
    // before game code could see them.
    AgeTouches();

    // Read before the marks are cleared below, so it holds for just the frame that handles the
    // loss.
    focusLost_ = !releaseMarks_.empty();
    auto mark = releaseMarks_.begin();
    // Runs one step past the last event, so a mark made after everything queued still fires. With
    // two events and a mark at 2, both events apply and then the release happens. Marks are
    // already in ascending order because the queue only grows between frames.
    for (std::size_t i = 0; i <= queue_.size(); ++i) {
        for (; mark != releaseMarks_.end() && *mark == i; ++mark) ReleaseHeld();
        if (i < queue_.size()) Apply(queue_[i]);
    }
    queue_.clear();
    releaseMarks_.clear();
    RebuildTouchList();
}

// Looks at press edges, not held keys, and includes mouse buttons but neither gamepads nor finger
// touches.
bool Input::anyKeyDown() const {
    return std::find(pressed_.begin(), pressed_.end(), true) != pressed_.end() ||
           std::find(mousePressed_.begin(), mousePressed_.end(), true) != mousePressed_.end();
}

void Input::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::KeyDown: ApplyKey(e.key, true); break;
        case InputEventType::KeyUp: ApplyKey(e.key, false); break;
        case InputEventType::PointerDown:
            // Moving first makes the mouse touch begin at the position of the click rather than
            // the last known one.
            MovePointer(e.position);
            ApplyMouseButton(e.button, true);
            break;
        case InputEventType::PointerUp:
            MovePointer(e.position);
            ApplyMouseButton(e.button, false);
            break;
        case InputEventType::PointerMove: MovePointer(e.position); break;
        case InputEventType::Scroll: scrollDelta_ += e.scroll; break;
        case InputEventType::Text: text_ += e.text; break;
        case InputEventType::TouchDown:
        case InputEventType::TouchUp:
        case InputEventType::TouchMove: ApplyTouchEvent(fingerTouches_, e); break;
        case InputEventType::PadButtonDown:
        case InputEventType::PadButtonUp:
        case InputEventType::PadAxisMove:
        case InputEventType::PadAdded:
        case InputEventType::PadRemoved: ApplyPad(e); break;
    }
}

void Input::ApplyPad(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PadButtonDown:
        case InputEventType::PadButtonUp:
            // The range is checked as an int before the cast, since PadButton is 8 bits wide and
            // 256 would wrap to button 0.
            if (e.button >= 0 && e.button < static_cast<int>(Gamepads::BUTTON_COUNT))
                pads_.SetButton(e.device, static_cast<PadButton>(e.button), e.type == InputEventType::PadButtonDown);
            break;
        case InputEventType::PadAxisMove:
            // For axis events, button holds the axis index and scroll its position.
            if (e.button >= 0 && e.button < static_cast<int>(Gamepads::AXIS_COUNT))
                pads_.SetAxis(e.device, static_cast<PadAxis>(e.button), e.scroll);
            break;
        case InputEventType::PadAdded: pads_.Connect(e.device); break;
        case InputEventType::PadRemoved: pads_.Disconnect(e.device); break;
        default: break;
    }
}

void Input::ApplyKey(Key key, bool down) {
    if (key == Key::Unknown || key >= Key::Count) return;
    const std::size_t i = Index(key);
    if (held_[i] == down) return;  // key repeat, or a release we never saw pressed
    held_[i] = down;
    (down ? pressed_ : released_)[i] = true;
}

void Input::ApplyMouseButton(int button, bool down) {
    // A repeated state makes no new edge. This also drops the button-up that arrives after
    // ReleaseHeld, so a canceled touch is not turned into an ended one.
    if (!InRange(button) || mouseHeld_[button] == down) return;
    mouseHeld_[button] = down;
    (down ? mousePressed_ : mouseReleased_)[button] = true;
    if (button != 0) return;
    // Only the left button acts as a finger. emplace replaces a touch that ended earlier in the
    // same frame.
    if (down) BeginTouch(mouseTouch_.emplace(), MOUSE_TOUCH_ID, mousePosition_);
    else if (mouseTouch_) EndTouch(*mouseTouch_, mousePosition_);
}

void Input::MovePointer(Vec2 position) {
    mouseDelta_ += position - mousePosition_;
    mousePosition_ = position;
    // A finished touch stays where it ended, even if the pointer moves on within the same frame.
    if (mouseTouch_ && !IsFinished(*mouseTouch_)) MoveTouch(*mouseTouch_, position);
}

// Records release edges only for what was down, and leaves edges already set this frame alone, so
// a key pressed just before focus was lost reports both press and release.
void Input::ReleaseHeld() {
    for (std::size_t i = 0; i < KEY_COUNT; ++i) {
        if (held_[i]) released_[i] = true;
        held_[i] = false;
    }
    for (int b = 0; b < MOUSE_BUTTONS; ++b) {
        if (mouseHeld_[b]) mouseReleased_[b] = true;
        mouseHeld_[b] = false;
    }
    // Canceled rather than Ended lets game code tell an interrupted touch from a lifted finger.
    // Canceled touches remain for this frame and are removed at the next BeginFrame.
    if (mouseTouch_) mouseTouch_->phase = TouchPhase::Canceled;
    for (Touch& touch : fingerTouches_) touch.phase = TouchPhase::Canceled;
    pads_.ReleaseAll();
}

void Input::AgeTouches() {
    // Finished touches go first, because AgeTouch would set them back to Stationary and they would
    // never be removed.
    std::erase_if(fingerTouches_, IsFinished);
    if (mouseTouch_ && IsFinished(*mouseTouch_)) mouseTouch_.reset();
    for (Touch& touch : fingerTouches_) AgeTouch(touch);
    if (mouseTouch_) AgeTouch(*mouseTouch_);
}

void Input::RebuildTouchList() {
    // A copy, so references from GetTouch can go stale at the next BeginFrame.
    touches_ = fingerTouches_;
    if (mouseTouch_) touches_.push_back(*mouseTouch_);
}

const char* KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < std::size(KEY_NAMES) ? KEY_NAMES[i] : KEY_NAMES[0];
}

Key KeyFromName(const std::string& name) {
    // Starts past Unknown, which is the result for a failed search anyway.
    for (std::size_t i = 1; i < std::size(KEY_NAMES); ++i)
        if (SameNameIgnoringCase(name, KEY_NAMES[i])) return static_cast<Key>(i);
    return Key::Unknown;
}

}  // namespace Vantoro::Engine
