#pragma once
// JSON has no NaN or infinity: a non-finite time or reward would be written as null and make the
// next start discard the whole save. Such a number is replaced by what a level never finished
// holds (bestTime 0, reward 0) before the record is converted or written.
#include <string>

#include "save/save_game_data_vo.h"

namespace Vantoro::Save {

class SaveRecordRepair {
public:
    // Replaces every non-finite time and reward; logs one line under `operation` when any was found.
    // Returns how many were replaced.
    static int ReplaceNonFiniteNumbers(SaveGameDataVO& data, const char* operation);
};

}  // namespace Vantoro::Save
