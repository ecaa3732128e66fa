#pragma once
#include <optional>
#include <vector>

#include "save/save_objective_data_vo.h"

namespace Vantoro::Save {

struct SaveLevelDataVO {
    int star = -1;          // completed objectives; -1 for a level never finished
    float bestTime = 0.0f;  // 0 for a level never finished
    std::optional<std::vector<SaveObjectiveDataVO>> objectives;

    bool operator==(const SaveLevelDataVO&) const = default;
};

}  // namespace Vantoro::Save
