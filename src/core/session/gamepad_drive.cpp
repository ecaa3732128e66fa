/*
 * Turns pad readings into session commands. Holds answers for DriveControls whether a drive
 * control is down at this moment, while Update acts once per button press on pause, restart and
 * return to checkpoint.
 */
#include "core/session/gamepad_drive.h"

#include "core/session/in_game_controller.h"
#include "engine/input/input.h"

namespace Vantoro::Core {
namespace {
using Engine::PadAxis;
using Engine::PadButton;
// How far a trigger or stick must go to count as pressed: a resting stick drifts a little.
constexpr float TRIGGER_PRESS = 0.35f;
constexpr float STICK_PRESS = 0.5f;
}  // namespace

bool GamepadDrive::Holds(const Engine::Gamepads& pads, DriveControl control) {
    switch (control) {
        case DriveControl::Throttle:
            // The stick's Y axis is negative when pushed up: -0.6 is throttle, 0.6 is brake, and
            // 0.4 either way is neither.
            return pads.Axis(PadAxis::RightTrigger) > TRIGGER_PRESS || pads.Held(PadButton::A) ||
                   pads.Axis(PadAxis::LeftY) < -STICK_PRESS;
        case DriveControl::Brake:
            return pads.Axis(PadAxis::LeftTrigger) > TRIGGER_PRESS || pads.Axis(PadAxis::LeftY) > STICK_PRESS;
        case DriveControl::LeanBack:
            return pads.Axis(PadAxis::LeftX) < -STICK_PRESS || pads.Held(PadButton::LeftShoulder) ||
                   pads.Held(PadButton::DpadLeft);
        case DriveControl::LeanForward:
            return pads.Axis(PadAxis::LeftX) > STICK_PRESS || pads.Held(PadButton::RightShoulder) ||
                   pads.Held(PadButton::DpadRight);
        case DriveControl::Count: break;
    }
    return false;
}

void GamepadDrive::Update(InGameController& session, const Engine::Input& input) const {
    const Engine::Gamepads& pads = input.gamepads();
    auto& state = session.state();
    // InGameController::Finish sets blockHWButtons, so these buttons cannot resume a run that has
    // ended.
    if ((pads.Pressed(PadButton::Start) || pads.Pressed(PadButton::Back)) && !session.blockHWButtons) {
        if (state.paused) session.Continue();
        else session.Pause();
    }
    if (pads.Pressed(PadButton::Y)) session.Retry(false);
    // Only a crashed, unpaused and unfinished run may return; Y above has no such conditions and
    // restarts at any time.
    if (pads.Pressed(PadButton::X) && state.gameState == GameState::Game && !state.finished && state.dead &&
        !state.paused)
        session.ToCheckpoint();
}

}  // namespace Vantoro::Core
