#pragma once
#include "progression/level_values.h"

namespace Vantoro::Progression {

enum class ChallengeConditionType { Pack = 0, Stars = 1 };

struct ChallengeCondition {
    ChallengeConditionType type = ChallengeConditionType::Stars;
    int value = 0;  // total stars that open the challenge, whatever the type
};

struct ChallengeValues : LevelValues {
    ChallengeCondition condition;
};

}  // namespace Vantoro::Progression
