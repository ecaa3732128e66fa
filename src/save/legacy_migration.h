#pragma once
// Carries the earliest version's progress over from its preference keys: "StarsScore", and
// "Bike<n>Lock" / "Helmet<n>Lock" holding 1 for what the player had unlocked.
#include "engine/prefs/prefs.h"
#include "save/legacy_save_vo.h"
#include "save/save_inventory_vo.h"

namespace Vantoro::Save {

class LegacyMigration {
public:
    static constexpr const char* STARS_KEY = "StarsScore";

    // False (and nothing changed) when the earliest version left no progress.
    static bool Run(const Engine::Prefs& prefs, SaveInventoryVO& inventory, LegacySaveVO& legacy);
};

}  // namespace Vantoro::Save
