#pragma once
// The player's currencies and items. Every change raises InventoryUpdate so that currency
// displays and buy buttons follow; writing the save is the manager's business.
#include <optional>

#include "progression/shop_item_data_vo.h"
#include "progression/shop_item_unlock_result.h"
#include "progression/shop_part_type.h"

namespace Vantoro::Save {

struct SaveInventoryVO {
    int cash = 0;
    int gem = 0;
    int legacyStars = 0;  // stars carried over from the earliest version
    std::optional<Progression::ShopSlots> slots;
    std::optional<Progression::UidMap> items;
    std::optional<Progression::UidMap> bikeWheels;

    bool operator==(const SaveInventoryVO&) const = default;

    // The amount goes through single precision and is rounded half to even, as the currency
    // always has; the total saturates instead of wrapping.
    void IncCash(int amount);
    void IncGem(int amount);
    static int RoundedAmount(int amount);

    bool IsItemUnlocked(int uid) const;
    // Owned without being equipped.
    void Own(int uid);
    Progression::ShopItemUnlockResult UnlockItem(const Progression::ShopItemDataVO& item);
    bool EquipItem(const Progression::ShopItemDataVO& item);

private:
    void EquipWheelsOf(const Progression::ShopItemDataVO& bike);
};

}  // namespace Vantoro::Save
