/*
 * Groups levels under one name; LevelsSettings::GetLevel() addresses them by position in `levels`.
 */
#pragma once
#include <string>
#include <vector>

#include "progression/level_values.h"

namespace Vantoro::Progression {

struct LevelPack {
    std::string name;
    std::vector<LevelValues> levels;
};

}  // namespace Vantoro::Progression
