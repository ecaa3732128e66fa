#pragma once
// One goal of a level. Meeting it earns a star; the first time, also its reward.

namespace Vantoro::Progression {

enum class ObjectiveType { BeatTime = 0, Finish = 1 };
enum class RewardType { Cash = 0, Gem = 1 };

struct LevelObjective {
    ObjectiveType objectiveType = ObjectiveType::Finish;
    float objective = 0.0f;  // BeatTime: the limit in seconds
    RewardType rewardType = RewardType::Cash;
    float reward = 0.0f;  // 0 or less: the default objective's reward at the same index

    // A run exactly on the limit does not beat it.
    bool IsMetBy(float time) const { return objectiveType == ObjectiveType::Finish || time < objective; }
};

}  // namespace Vantoro::Progression
