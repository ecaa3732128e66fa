/*
 * Turns key presses into calls on the session, and answers separately which drive keys are held.
 * Update handles focus loss, the back key, restart and the screen toggles before its paused check,
 * so those work during a pause too; only the return to a checkpoint sits behind that check. Holds
 * reads the input and changes nothing.
 */
#include "core/session/keyboard_drive.h"

#include "core/hud/in_game_ui.h"
#include "core/session/in_game_controller.h"
#include "engine/input/input.h"

namespace Vantoro::Core {
using Engine::Key;

bool KeyboardDrive::Holds(const Engine::Input& input, DriveControl control) {
    switch (control) {
        case DriveControl::Throttle: return input.GetKey(Key::W) || input.GetKey(Key::Up);
        case DriveControl::Brake: return input.GetKey(Key::S) || input.GetKey(Key::Down);
        case DriveControl::LeanBack: return input.GetKey(Key::A) || input.GetKey(Key::Left);
        case DriveControl::LeanForward: return input.GetKey(Key::D) || input.GetKey(Key::Right);
        // Count has no keys, so it leaves the switch and reads as not held.
        case DriveControl::Count: break;
    }
    return false;
}

void KeyboardDrive::Update(InGameController& session, const Engine::Input& input) const {
    auto& state = session.state();
    if (input.focusLost()) session.OnFocusLost();
    if (input.GetKeyDown(Engine::KEY_BACK) && !session.blockHWButtons) {
        if (state.paused) session.Continue();
        else session.Pause();
    }
    if (input.GetKeyDown(Key::R)) session.Retry(false);
    if (auto* ui = session.inGameUI.get()) {
        if (input.GetKeyDown(Key::C)) ui->ToggleContolsActive();
        if (input.GetKeyDown(Key::H)) ui->ToggleActive();
    }
    // state is a reference, so a change that Pause or Continue makes to it above already counts in
    // this frame.
    if (state.paused) return;
    if (input.GetKeyDown(Key::Space) && state.gameState == GameState::Game && !state.finished && state.dead)
        session.ToCheckpoint();
}

}  // namespace Vantoro::Core
