/*
 * Holds a non-owning pointer to the registered session state and hands out a function-local
 * default while it is null.
 */
#include "core/state/play_session_state.h"

namespace Vantoro::Core {
namespace {
PlaySessionState* current = nullptr;
}  // namespace

PlaySessionState& PlaySessionState::Current() {
    static PlaySessionState fallback;
    return current ? *current : fallback;
}

void PlaySessionState::SetCurrent(PlaySessionState* state) { current = state; }

}  // namespace Vantoro::Core
