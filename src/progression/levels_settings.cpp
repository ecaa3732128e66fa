/*
 * Reads level packs and challenges from JSON and answers which level is at an address and which
 * one follows it. FromJson() builds both lists through the small readers, and an exception from
 * one of them gives up the whole document instead of keeping a part. After construction the lists
 * are only read, and LevelCount() is the shared bounds check for packs.
 */
#include "progression/levels_settings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/platform/log.h"
#include "progression/settings_enum.h"

namespace Vantoro::Progression {
namespace {

using nlohmann::json;

// The reward must be present, or at() throws, whereas a missing `objective` becomes 0.
LevelObjective ReadObjective(const json& record) {
    LevelObjective objective;
    objective.objectiveType = ReadEnum<ObjectiveType>(record, "objectiveType",
                                       {{"BeatTime", ObjectiveType::BeatTime}, {"Finish", ObjectiveType::Finish}});
    objective.objective = record.value("objective", 0.0f);
    objective.rewardType = ReadEnum<RewardType>(record, "rewardType", {{"Cash", RewardType::Cash}, {"Gem", RewardType::Gem}});
    objective.reward = record.at("reward").get<float>();
    return objective;
}

// Appends to the objectives, so `level` has to be a fresh one. Challenges use the same reader for
// the part they inherit from LevelValues.
void ReadLevelValues(const json& record, LevelValues& level) {
    level.title = record.at("title").get<std::string>();
    level.filePath = record.at("filePath").get<std::string>();
    level.location = ReadEnum<Level::LevelLocation>(record, "location",
                              {{"Desert", Level::LevelLocation::Desert},
                               {"Arctic", Level::LevelLocation::Arctic},
                               {"Forest", Level::LevelLocation::Forest}});
    for (const json& objective : record.at("objectives")) level.objectives.push_back(ReadObjective(objective));
}

LevelPack ReadPack(const json& record) {
    LevelPack pack;
    pack.name = record.at("name").get<std::string>();
    for (const json& level : record.at("levels")) ReadLevelValues(level, pack.levels.emplace_back());
    return pack;
}

ChallengeValues ReadChallenge(const json& record) {
    ChallengeValues challenge;
    ReadLevelValues(record, challenge);
    const json& condition = record.at("condition");
    challenge.condition.type = ReadEnum<ChallengeConditionType>(condition, "type",
                                        {{"Pack", ChallengeConditionType::Pack}, {"Stars", ChallengeConditionType::Stars}});
    challenge.condition.value = condition.at("value").get<int>();
    return challenge;
}

LevelsSettings LoadInstance() {
    std::optional<json> document = Engine::AssetStore::LoadJson(LevelsSettings::ASSET_PATH);
    if (!document) {
        Engine::Log::Error("LevelsSettings::Instance", "asset '{}' could not be loaded", LevelsSettings::ASSET_PATH);
        return {};
    }
    // A document that loads but cannot be read as settings ends like a missing one: logged, with
    // no packs or challenges.
    return LevelsSettings::FromJson(*document).value_or(LevelsSettings{});
}

}  // namespace

LevelsSettings::LevelsSettings(std::vector<LevelPack> packs, std::vector<ChallengeValues> challenges)
    : packs_(std::move(packs)), challenges_(std::move(challenges)) {}

const LevelsSettings& LevelsSettings::Instance() {
    static const LevelsSettings instance = LoadInstance();
    return instance;
}

std::optional<LevelsSettings> LevelsSettings::FromJson(const json& document) {
    try {
        std::vector<LevelPack> packs;
        for (const json& pack : document.at("packs")) packs.push_back(ReadPack(pack));
        std::vector<ChallengeValues> challenges;
        for (const json& challenge : document.at("challenges")) challenges.push_back(ReadChallenge(challenge));
        return LevelsSettings(std::move(packs), std::move(challenges));
    } catch (const std::exception& e) {
        Engine::Log::Error("LevelsSettings::FromJson", "{}", e.what());
        return std::nullopt;
    }
}

// LevelCount() is 0 for a pack outside the list, so the test on id also rejects a bad pack before
// packs_ is indexed.
const LevelValues* LevelsSettings::GetLevel(int pack, int id) const {
    if (id < 0 || id >= LevelCount(pack)) return nullptr;
    return &packs_[pack].levels[id];
}

const ChallengeValues* LevelsSettings::GetChallenge(int id) const {
    if (id < 0 || id >= static_cast<int>(challenges_.size())) return nullptr;
    return &challenges_[id];
}

// Steps within the pack, then to the start of the next one, and returns the same address at the
// very end. With packs of 3 and 2 levels, (0,1) gives (0,2), (0,2) gives (1,0) and (1,1) gives
// (1,1).
LevelAddress LevelsSettings::GetNextLevelAndPack(int pack, int level) const {
    if (level < LevelCount(pack) - 1) return {pack, level + 1};
    if (pack < static_cast<int>(packs_.size()) - 1) return {pack + 1, 0};
    return {pack, level};
}

// An unchanged address means no level follows, which is reported by -1 in both ids and the Unknown
// type. Otherwise levelType is left as the caller set it.
void LevelsSettings::CalcNextLevel(int& packId, int& levelId, LevelType& levelType) const {
    const LevelAddress next = GetNextLevelAndPack(packId, levelId);
    if (next == LevelAddress{packId, levelId}) {
        packId = -1;
        levelId = -1;
        levelType = LevelType::Unknown;
        return;
    }
    packId = next.packId;
    levelId = next.levelId;
}

int LevelsSettings::LevelCount(int pack) const {
    if (pack < 0 || pack >= static_cast<int>(packs_.size())) return 0;
    return static_cast<int>(packs_[pack].levels.size());
}

}  // namespace Vantoro::Progression
