#pragma once
#include "progression/level_objective.h"

namespace Vantoro::Save {

struct SaveObjectiveDataVO {
    bool complete = false;
    // Kept for the save's shape; the reward itself always comes from the level settings.
    Progression::RewardType rewardType = Progression::RewardType::Cash;
    float reward = 0.0f;

    bool operator==(const SaveObjectiveDataVO&) const = default;
};

}  // namespace Vantoro::Save
