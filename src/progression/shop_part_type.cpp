/*
 * Converts shop part types to and from their names; the lookup compares against the names the
 * other direction gives, so the two cannot drift apart.
 */
#include "progression/shop_part_type.h"

namespace Vantoro::Progression {

std::string_view ShopPartTypeName(ShopPartType type) {
    switch (type) {
        case ShopPartType::Bikes: return "Bikes";
        case ShopPartType::Wheels: return "Wheels";
        case ShopPartType::Helmets: return "Helmets";
        case ShopPartType::Bodies: return "Bodies";
        case ShopPartType::Pants: return "Pants";
    }
    // Reached only for a number outside the enumeration, which gets an empty name.
    return {};
}

std::optional<ShopPartType> ShopPartTypeFromName(std::string_view name) {
    for (ShopPartType type : ALL_SHOP_PART_TYPES) {
        if (ShopPartTypeName(type) == name) return type;
    }
    return std::nullopt;
}

}  // namespace Vantoro::Progression
