#pragma once

namespace Vantoro::Progression {

enum class ShopItemUnlockResultType { Success = 0, NoEnoughCash = 1, NotEnoughGems = 2, ItemReuired = 3 };

struct ShopItemUnlockResult {
    ShopItemUnlockResultType type = ShopItemUnlockResultType::Success;
    int value = 0;  // the missing amount, or the uid of the required item

    bool operator==(const ShopItemUnlockResult&) const = default;
};

}  // namespace Vantoro::Progression
