/*
 * Copies progress from numbered preference keys into today's inventory and into a report for the
 * player. The stars key decides whether there is anything to carry over; after that the lock key
 * of each bike and helmet in the tables is checked. The preferences are only read, so the caller
 * has to save the inventory.
 */
#include "save/legacy_migration.h"

#include <string>
#include <utility>

namespace Vantoro::Save {
namespace {

// The earliest version numbered its bikes and helmets; these are their catalogue uids today.
// Helmet 7 has no counterpart and is not carried over.
constexpr std::pair<int, int> BIKE_UIDS[] = {{1, 4}, {2, 8}};
constexpr std::pair<int, int> HELMET_UIDS[] = {{1, 13}, {2, 20}, {3, 14}, {4, 15}, {5, 18}, {6, 37}, {8, 21}, {9, 19}};

bool IsUnlocked(const Engine::Prefs& prefs, const char* kind, int number) {
    const std::string key = kind + std::to_string(number) + "Lock";
    return prefs.HasKey(key) && prefs.GetInt(key) == 1;
}

// The inventory gets the catalogue uid while the report keeps the old number: with Helmet3Lock at
// 1, uid 14 is owned and 3 is listed.
template <std::size_t N>
void MigrateItems(const Engine::Prefs& prefs, const char* kind, const std::pair<int, int> (&uids)[N],
                  SaveInventoryVO& inventory, std::vector<int>& found) {
    for (const auto& [number, uid] : uids) {
        if (!IsUnlocked(prefs, kind, number)) continue;
        inventory.Own(uid);
        found.push_back(number);
    }
}

}  // namespace

bool LegacyMigration::Run(const Engine::Prefs& prefs, SaveInventoryVO& inventory, LegacySaveVO& legacy) {
    if (!prefs.HasKey(STARS_KEY)) return false;
    legacy.isActive = true;
    legacy.stars = prefs.GetInt(STARS_KEY);
    inventory.legacyStars = legacy.stars;
    MigrateItems(prefs, "Bike", BIKE_UIDS, inventory, legacy.bikes);
    MigrateItems(prefs, "Helmet", HELMET_UIDS, inventory, legacy.helmets);
    return true;
}

}  // namespace Vantoro::Save
