#pragma once
#include <vector>

#include "progression/shop_item_data_vo.h"

namespace Vantoro::Progression {

struct BikeShopItemVO : ShopItemDataVO {
    std::vector<ShopItemDataVO> wheels;  // the bike's wheel sets, in shop order

    const ShopItemDataVO* FirstWheels() const override { return wheels.empty() ? nullptr : &wheels.front(); }
};

}  // namespace Vantoro::Progression
