/*
 * Reads the current session state afresh on each call; being frozen blocks hazards only in the
 * Game state.
 */
#include "objects/hazards/play_state_check.h"

#include "core/state/play_session_state.h"

namespace Vantoro::Objects {

bool PlayStateCheck::Passes() {
    const auto& state = Core::PlaySessionState::Current();
    if (state.editorPresent && !state.gravityTest) return false;
    return !(state.gameState == Core::GameState::Game && state.freezed);
}

}  // namespace Vantoro::Objects
