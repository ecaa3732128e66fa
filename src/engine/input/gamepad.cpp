/*
 * Keeps separate state for each pad and folds the buttons into one merged set. Button changes,
 * unplugging and a release of everything end in Merge, which compares the new result with the old
 * to record press and release edges. Edges last until BeginFrame clears them, while held state
 * carries over. Axes are not merged in advance but compared when read.
 */
#include "engine/input/gamepad.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Vantoro::Engine {
namespace {
constexpr const char* BUTTON_NAMES[] = {"A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick",
                                        "LeftShoulder", "RightShoulder", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
constexpr const char* AXIS_NAMES[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
static_assert(std::size(BUTTON_NAMES) == Gamepads::BUTTON_COUNT, "every pad button needs a name");
static_assert(std::size(AXIS_NAMES) == Gamepads::AXIS_COUNT, "every pad axis needs a name");

template <typename E, std::size_t N>
E FromName(const char* const (&names)[N], const std::string& name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<E>(i);
    // Count is one past the last valid value, so it doubles as the answer for an unknown name.
    return E::Count;
}
}  // namespace

void Gamepads::BeginFrame() {
    pressed_.fill(false);
    released_.fill(false);
}

// Adds the pad if it is new, so input from a device that was never announced still counts. The
// reference is good only until pads_ next changes.
Gamepads::Pad& Gamepads::PadOf(int device) {
    auto found = std::find_if(pads_.begin(), pads_.end(), [device](const Pad& p) { return p.device == device; });
    if (found != pads_.end()) return *found;
    pads_.push_back(Pad{device, {}, {}});
    return pads_.back();
}

void Gamepads::Connect(int device) { PadOf(device); }

void Gamepads::Disconnect(int device) {
    std::erase_if(pads_, [device](const Pad& p) { return p.device == device; });
    // With the pad gone, buttons that only it held now get their release edge.
    Merge();
}

void Gamepads::SetButton(int device, PadButton button, bool down) {
    if (!Valid(button)) return;
    PadOf(device).held[Index(button)] = down;
    Merge();
}

void Gamepads::SetAxis(int device, PadAxis axis, float value) {
    const auto i = static_cast<std::size_t>(axis);
    // A NaN would pass through clamp and upset the comparisons in Axis.
    if (i >= AXIS_COUNT || !std::isfinite(value)) return;
    const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
    PadOf(device).axes[i] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

void Gamepads::ReleaseAll() {
    for (Pad& pad : pads_) {
        pad.held.fill(false);
        pad.axes.fill(0.0f);
    }
    Merge();
}

// Edges come from the merged state: if two pads hold A and one lets go, A stays down with no
// release edge. A press and release within one frame leaves both edges set and held false.
void Gamepads::Merge() {
    for (std::size_t b = 0; b < BUTTON_COUNT; ++b) {
        const bool down = std::any_of(pads_.begin(), pads_.end(), [b](const Pad& p) { return p.held[b]; });
        if (down && !held_[b]) pressed_[b] = true;
        if (!down && held_[b]) released_[b] = true;
        held_[b] = down;
    }
}

float Gamepads::Axis(PadAxis axis) const {
    const auto i = static_cast<std::size_t>(axis);
    float furthest = 0.0f;
    if (i >= AXIS_COUNT) return furthest;
    for (const Pad& pad : pads_)
        if (std::abs(pad.axes[i]) > std::abs(furthest)) furthest = pad.axes[i];
    return furthest;
}

const char* PadButtonName(PadButton button) {
    const auto i = static_cast<std::size_t>(button);
    return i < std::size(BUTTON_NAMES) ? BUTTON_NAMES[i] : "Unknown";
}
PadButton PadButtonFromName(const std::string& name) { return FromName<PadButton>(BUTTON_NAMES, name); }

const char* PadAxisName(PadAxis axis) {
    const auto i = static_cast<std::size_t>(axis);
    return i < std::size(AXIS_NAMES) ? AXIS_NAMES[i] : "Unknown";
}
PadAxis PadAxisFromName(const std::string& name) { return FromName<PadAxis>(AXIS_NAMES, name); }

}  // namespace Vantoro::Engine
