#include "save/save_inventory_vo.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/events/event_manager.h"

namespace Vantoro::Save {
namespace {

using Progression::ShopItemDataVO;
using Progression::ShopItemUnlockResult;
using Progression::ShopItemUnlockResultType;
using Progression::ShopPartType;

int SaturatedSum(int a, std::int64_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

void RaiseInventoryUpdate() { Core::EventManager::Trigger(Core::EnumedEvents::InventoryUpdate); }

}  // namespace

int SaveInventoryVO::RoundedAmount(int amount) {
    // A float holds every int's magnitude, but INT_MAX rounds up to 2^31: keep it in range.
    const double rounded = std::nearbyint(static_cast<double>(static_cast<float>(amount)));
    if (rounded >= 2147483648.0) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

void SaveInventoryVO::IncCash(int amount) {
    cash = SaturatedSum(cash, RoundedAmount(amount));
    RaiseInventoryUpdate();
}

void SaveInventoryVO::IncGem(int amount) {
    gem = SaturatedSum(gem, RoundedAmount(amount));
    RaiseInventoryUpdate();
}

bool SaveInventoryVO::IsItemUnlocked(int uid) const {
    if (!items) return false;
    auto found = items->find(uid);
    return found != items->end() && found->second > 0;
}

void SaveInventoryVO::Own(int uid) {
    if (!items) items.emplace();
    (*items)[uid] = 1;
}

ShopItemUnlockResult SaveInventoryVO::UnlockItem(const ShopItemDataVO& item) {
    if (IsItemUnlocked(item.uid)) return {ShopItemUnlockResultType::Success, 0};
    if (item.HasParent() && !IsItemUnlocked(item.parentUid)) {
        return {ShopItemUnlockResultType::ItemReuired, item.parentUid};
    }
    // A damaged save can hold a negative balance: the amount missing is capped, not wrapped.
    if (item.cash > 0 && cash < item.cash) return {ShopItemUnlockResultType::NoEnoughCash, SaturatedSum(item.cash, -std::int64_t{cash})};
    if (item.gem > 0 && gem < item.gem) return {ShopItemUnlockResultType::NotEnoughGems, SaturatedSum(item.gem, -std::int64_t{gem})};

    // A price of 0 or less means "no price in that currency": it must never pay the player.
    if (item.cash > 0) cash -= item.cash;
    if (item.gem > 0) gem -= item.gem;
    Own(item.uid);
    if (const ShopItemDataVO* wheels = item.FirstWheels()) {
        Own(wheels->uid);
        if (!bikeWheels) bikeWheels.emplace();
        (*bikeWheels)[item.uid] = wheels->uid;
    }
    EquipItem(item);
    RaiseInventoryUpdate();
    return {ShopItemUnlockResultType::Success, 0};
}

void SaveInventoryVO::EquipWheelsOf(const ShopItemDataVO& bike) {
    // Bikes carried over from the earliest version were owned without wheels: they ride on
    // their first set, which a bike always comes with.
    if (!bikeWheels->contains(bike.uid)) {
        if (const ShopItemDataVO* wheels = bike.FirstWheels()) {
            Own(wheels->uid);
            (*bikeWheels)[bike.uid] = wheels->uid;
        }
    }
    auto fitted = bikeWheels->find(bike.uid);
    if (fitted != bikeWheels->end()) (*slots)[ShopPartType::Wheels] = fitted->second;
}

bool SaveInventoryVO::EquipItem(const ShopItemDataVO& item) {
    if (!IsItemUnlocked(item.uid)) return false;
    if (!slots) slots.emplace();
    auto equipped = slots->find(item.type);
    if (equipped != slots->end() && equipped->second == item.uid) return false;

    (*slots)[item.type] = item.uid;
    if (!bikeWheels) bikeWheels.emplace();
    if (item.type == ShopPartType::Bikes) EquipWheelsOf(item);
    if (item.type == ShopPartType::Wheels) (*bikeWheels)[item.parentUid] = item.uid;
    RaiseInventoryUpdate();
    return true;
}

}  // namespace Vantoro::Save
