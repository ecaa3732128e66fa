#include "core/session/keyboard_drive.h"

#include "core/hud/in_game_ui.h"
#include "core/session/in_game_controller.h"
#include "engine/input/input.h"

namespace Vantoro::Core {
using Engine::Key;

void KeyboardDrive::DriveKey(bool held, bool released, void (InGameController::*press)(), InGameController& session,
                             int releaseCode) {
    if (held) (session.*press)();
    else if (released) session.ButtonUp(releaseCode);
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
    if (state.paused) return;
    auto either = [&input](Key a, Key b, bool (Engine::Input::*test)(Key) const) {
        return (input.*test)(a) || (input.*test)(b);
    };
    auto drive = [&](Key letter, Key arrow, void (InGameController::*press)(), int releaseCode) {
        DriveKey(either(letter, arrow, &Engine::Input::GetKey), either(letter, arrow, &Engine::Input::GetKeyUp), press,
                 session, releaseCode);
    };
    drive(Key::W, Key::Up, &InGameController::Accelerate, 0);
    drive(Key::S, Key::Down, &InGameController::Brake, 1);
    drive(Key::A, Key::Left, &InGameController::LeanBack, 3);
    drive(Key::D, Key::Right, &InGameController::LeanForward, 2);
    if (input.GetKeyDown(Key::Space) && state.gameState == GameState::Game && !state.finished && state.dead)
        session.ToCheckpoint();
}

}  // namespace Vantoro::Core
