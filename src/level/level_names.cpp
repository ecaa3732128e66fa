/*
 * Splits level names at the first "-" and builds new ones with the location letter last.
 */
#include "level/level_names.h"

#include <array>

namespace Vantoro::Level {

std::string LevelNames::ParseLevelName(std::string_view name) {
    const auto dash = name.find('-');
    return dash == std::string_view::npos ? std::string() : std::string(name.substr(0, dash));
}

std::string LevelNames::GetLevelLocationCode(LevelLocation location) {
    switch (location) {
        case LevelLocation::Desert: return "D";
        case LevelLocation::Arctic: return "A";
        case LevelLocation::Forest: return "F";
    }
    return {};
}

std::string LevelNames::CreateLevelName(const std::tm& localTime, LevelLocation location) {
    std::array<char, 64> stamp{};
    // Hour 15 is written as "03"; a result that does not fit gives length 0 and so no stamp.
    const std::size_t length = std::strftime(stamp.data(), stamp.size(), "%Y%m%d%I%M%S%p", &localTime);
    // The leading "-" makes ParseLevelName return an empty title.
    return "-" + std::string(stamp.data(), length) + GetLevelLocationCode(location);
}

}  // namespace Vantoro::Level
