/*
 * Answers from the save manager; readiness and the legacy flag read as false while there is no
 * manager instance.
 */
#include "core/save_game_gate.h"

#include "save/save_game_manager.h"

namespace Vantoro::Core {

bool SaveGameGate::IsReady() {
    const auto* manager = Save::SaveGameManager::Instance();
    return manager && manager->ready();
}

bool SaveGameGate::IsFirstSession() { return Save::SaveGameManager::firstSession(); }

bool SaveGameGate::IsLegacySaveActive() {
    const auto* manager = Save::SaveGameManager::Instance();
    return manager && manager->game().legacy().isActive;
}

}  // namespace Vantoro::Core
