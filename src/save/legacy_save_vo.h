#pragma once
// What the migration found of the game's earliest version; shown once to the player.
#include <vector>

namespace Vantoro::Save {

struct LegacySaveVO {
    bool isActive = false;
    int stars = 0;
    std::vector<int> bikes;    // numbers n of the "Bike<n>Lock" keys that were set
    std::vector<int> helmets;  // numbers n of the "Helmet<n>Lock" keys that were set
};

}  // namespace Vantoro::Save
