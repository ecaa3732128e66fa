#pragma once
#include <string>
#include <vector>

#include "level/level_location.h"
#include "progression/level_objective.h"

namespace Vantoro::Progression {

struct LevelValues {
    std::string title;
    std::string filePath;  // shipped asset path of the level file
    std::vector<LevelObjective> objectives;
    Level::LevelLocation location = Level::LevelLocation::Desert;
};

}  // namespace Vantoro::Progression
