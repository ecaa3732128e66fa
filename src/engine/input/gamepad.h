#pragma once
// Gamepad state for the current frame, merged over every connected pad: a button is held while
// any pad holds it, an axis reads the pad that pushes it furthest. A pad that is unplugged lets go
// of everything it held, so nothing stays pressed after a hot-unplug.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Vantoro::Engine {

// In the order of SDL's game-controller buttons and axes.
enum class PadButton : std::uint8_t {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class Gamepads {
public:
    static constexpr std::size_t BUTTON_COUNT = static_cast<std::size_t>(PadButton::Count);
    static constexpr std::size_t AXIS_COUNT = static_cast<std::size_t>(PadAxis::Count);

    void BeginFrame();
    void Connect(int device);
    void Disconnect(int device);
    void SetButton(int device, PadButton button, bool down);
    // Sticks -1 (left, up) .. 1 (right, down); triggers 0 .. 1.
    void SetAxis(int device, PadAxis axis, float value);
    void ReleaseAll();

    bool Held(PadButton button) const { return Valid(button) && held_[Index(button)]; }
    bool Pressed(PadButton button) const { return Valid(button) && pressed_[Index(button)]; }
    bool Released(PadButton button) const { return Valid(button) && released_[Index(button)]; }
    float Axis(PadAxis axis) const;
    int connected() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        int device = 0;
        std::array<bool, BUTTON_COUNT> held{};
        std::array<float, AXIS_COUNT> axes{};
    };
    static std::size_t Index(PadButton b) { return static_cast<std::size_t>(b); }
    static bool Valid(PadButton b) { return Index(b) < BUTTON_COUNT; }
    Pad& PadOf(int device);
    void Merge();

    std::vector<Pad> pads_;
    std::array<bool, BUTTON_COUNT> held_{}, pressed_{}, released_{};
};

// Names as input scripts write them ("A", "LeftShoulder", "RightTrigger"); Count when unknown.
const char* PadButtonName(PadButton button);
PadButton PadButtonFromName(const std::string& name);
const char* PadAxisName(PadAxis axis);
PadAxis PadAxisFromName(const std::string& name);

}  // namespace Vantoro::Engine
