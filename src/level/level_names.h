#pragma once
// The editor's level names: "<title>-<stamp><location letter>".
#include <ctime>
#include <string>
#include <string_view>

#include "level/level_location.h"

namespace Vantoro::Level {

class LevelNames {
public:
    // The title: the text before the first "-", empty when there is none.
    static std::string ParseLevelName(std::string_view name);
    // "D", "A" or "F"; empty for a location outside the known ones.
    static std::string GetLevelLocationCode(LevelLocation location);
    // "-" + local time as yyyyMMddhhmmss on the 12-hour clock + the current locale's AM/PM
    // designator + the location letter.
    static std::string CreateLevelName(const std::tm& localTime, LevelLocation location);
};

}  // namespace Vantoro::Level
