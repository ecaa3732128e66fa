#pragma once
#include <map>
#include <optional>
#include <string_view>

namespace Vantoro::Progression {

enum class ShopPartType { Bikes = 0, Wheels = 1, Helmets = 2, Bodies = 3, Pants = 4 };

inline constexpr ShopPartType ALL_SHOP_PART_TYPES[] = {ShopPartType::Bikes, ShopPartType::Wheels,
                                                       ShopPartType::Helmets, ShopPartType::Bodies,
                                                       ShopPartType::Pants};

// The equipped item's uid per slot.
using ShopSlots = std::map<ShopPartType, int>;
// Uid to uid (owned items: uid to 1; fitted wheels: bike uid to wheels uid).
using UidMap = std::map<int, int>;

std::string_view ShopPartTypeName(ShopPartType type);
std::optional<ShopPartType> ShopPartTypeFromName(std::string_view name);

}  // namespace Vantoro::Progression
