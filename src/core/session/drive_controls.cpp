/*
 * Merges keyboard and gamepad into one state per control, calling the session's press method every
 * frame a control is held and ButtonUp once when it is let go.
 */
#include "core/session/drive_controls.h"

#include "core/session/gamepad_drive.h"
#include "core/session/in_game_controller.h"
#include "core/session/keyboard_drive.h"
#include "engine/input/input.h"

namespace Vantoro::Core {
namespace {
// The release codes of InGameController::ButtonUp, in DriveControl order.
constexpr int RELEASE_CODES[] = {0, 1, 3, 2};
// Indexed by DriveControl, so the order must match the enum.
constexpr void (InGameController::*PRESSES[])() = {&InGameController::Accelerate, &InGameController::Brake,
                                                   &InGameController::LeanBack, &InGameController::LeanForward};
}  // namespace

void DriveControls::Update(InGameController& session, const Engine::Input& input) {
    // held_ is left untouched, so a control let go during the pause is still released on the first
    // update after it.
    if (session.state().paused) return;
    for (int d = 0; d < COUNT; ++d) {
        const auto control = static_cast<DriveControl>(d);
        const bool now = KeyboardDrive::Holds(input, control) || GamepadDrive::Holds(input.gamepads(), control);
        if (now) (session.*PRESSES[d])();
        else if (held_[d]) session.ButtonUp(RELEASE_CODES[d]);
        held_[d] = now;
    }
}

}  // namespace Vantoro::Core
