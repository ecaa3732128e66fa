#pragma once
// When the run's trigger volumes (checkpoints, the finish, stars) may react: while the world runs
// and the player is riding, not while editing.
#include "core/state/play_session_state.h"

namespace Vantoro::Core {

inline bool PlayGateOpen() {
    const auto& state = PlaySessionState::Current();
    return state.gameState == GameState::Game && !state.freezed;
}

// A layer mask holds one bit per physics layer (bit 8 for layer 8).
inline bool InLayerMask(int mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1) != 0; }

}  // namespace Vantoro::Core
