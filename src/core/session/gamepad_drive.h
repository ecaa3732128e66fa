#pragma once
// The gamepad's part of the play session: the right trigger (or A, or the left stick pushed up)
// is the throttle, the left trigger (or the stick pulled down) the brake, the left stick, the
// shoulder buttons or the pad's left and right lean back and forward (through DriveControls);
// Start or Back pauses and resumes, Y restarts and X returns to the last checkpoint after a crash.
#include "core/session/drive_controls.h"

namespace Vantoro::Engine {
class Gamepads;
class Input;
}  // namespace Vantoro::Engine

namespace Vantoro::Core {

class InGameController;

class GamepadDrive {
public:
    void Update(InGameController& session, const Engine::Input& input) const;
    // Whether the pads hold one of the four drive controls now.
    static bool Holds(const Engine::Gamepads& pads, DriveControl control);
};

}  // namespace Vantoro::Core
