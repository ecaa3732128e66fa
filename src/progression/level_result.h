#pragma once
// The outcome of one finished run: the play session fills the run itself, the save game the
// progression, and the finish screen shows it.
#include <vector>

#include "progression/level_objective.h"

namespace Vantoro::Progression {

struct LevelResult {
    bool isBestTime = false;
    bool isEditor = false;
    bool isUserLevel = false;
    int packId = -1;
    int levelId = -1;
    float time = 0.0f;
    float bestTime = 0.0f;
    float cashReward = 0.0f;
    float gemReward = 0.0f;
    float score = 0.0f;
    std::vector<bool> justComplete;  // per objective: met for the first time by this run
    std::vector<bool> complete;      // per objective: met by this run
    std::vector<LevelObjective> obj;
    int unlockedChallenge = -1;

    void Reset() { *this = LevelResult{}; }
};

}  // namespace Vantoro::Progression
