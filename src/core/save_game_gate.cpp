#include "core/save_game_gate.h"

#include "engine/prefs/prefs.h"

namespace Vantoro::Core {

// Stand-in until the save game manager lands: the save is ready at once, and this is a first
// session when the preferences hold no save record. This file is the one place to replace.
bool SaveGameGate::IsReady() { return true; }
bool SaveGameGate::IsFirstSession() { return !Engine::Prefs::Instance().HasKey("gamesave"); }
bool SaveGameGate::IsLegacySaveActive() { return false; }

}  // namespace Vantoro::Core
