#pragma once
// One item of the shop's catalogue.
#include <string>

#include "progression/shop_part_type.h"

namespace Vantoro::Progression {

struct ShopItemDataVO {
    int uid = -1;        // identity in the save; -1 until assigned
    int parentUid = -1;  // wheels: the bike they belong to
    std::string name;
    std::string desc;
    int cash = 0;  // 0 or less: no cash price
    int gem = 0;   // 0 or less: no gem price
    std::string icon;  // asset path of the list icon
    ShopPartType type = ShopPartType::Bikes;

    virtual ~ShopItemDataVO() = default;

    bool HasParent() const { return parentUid >= 0; }
    // A bike comes with its first wheel set; other items bring nothing.
    virtual const ShopItemDataVO* FirstWheels() const { return nullptr; }
};

}  // namespace Vantoro::Progression
