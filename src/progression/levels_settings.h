#pragma once
// The campaign and the challenges, authored with the game in the asset "LevelSettings".
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "progression/challenge_values.h"
#include "progression/level_address.h"
#include "progression/level_pack.h"
#include "progression/level_type.h"

namespace Vantoro::Progression {

class LevelsSettings {
public:
    static constexpr const char* ASSET_PATH = "LevelSettings";

    LevelsSettings() = default;
    LevelsSettings(std::vector<LevelPack> packs, std::vector<ChallengeValues> challenges);

    // Loaded on first use and kept; an unreadable asset is logged and leaves the campaign empty.
    static const LevelsSettings& Instance();
    // Logs what is wrong and returns none when the document does not describe the settings.
    static std::optional<LevelsSettings> FromJson(const nlohmann::json& document);

    const std::vector<LevelPack>& packs() const { return packs_; }
    const std::vector<ChallengeValues>& challenges() const { return challenges_; }

    const LevelValues* GetLevel(int pack, int id) const;
    const ChallengeValues* GetChallenge(int id) const;
    // After the campaign's last level the same level comes back.
    LevelAddress GetNextLevelAndPack(int pack, int level) const;
    // Moves a hand-over to the next campaign level; past the end it becomes (-1, -1, Unknown).
    void CalcNextLevel(int& packId, int& levelId, LevelType& levelType) const;

private:
    int LevelCount(int pack) const;

    std::vector<LevelPack> packs_;
    std::vector<ChallengeValues> challenges_;
};

}  // namespace Vantoro::Progression
