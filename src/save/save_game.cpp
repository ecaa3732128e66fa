/*
 * Keeps the player's save record in memory, writes it to the preferences as JSON and works out
 * what a finished level earns. Validate runs on construction and after each load, because other
 * methods read the pack list and the inventory's maps without testing them. A finished level goes
 * through ProcessLevelResult, which records the time, moves the current level on, pays rewards and
 * then saves. The current level is worked out from the saved times on loading. A negative pack
 * number stands for the challenges.
 */
#include "save/save_game.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/platform/log.h"
#include "save/legacy_migration.h"
#include "save/save_game_json.h"
#include "save/save_game_loader.h"
#include "save/save_record_repair.h"

namespace Vantoro::Save {
namespace {

using Progression::ChallengeConditionType;
using Progression::LevelAddress;
using Progression::LevelObjective;
using Progression::LevelResult;
using Progression::RewardType;
using Progression::ShopItemDataVO;
using Progression::ShopItemUnlockResult;
using Progression::ShopItemUnlockResultType;
using Progression::ShopPartType;

// Times at or below this count as "never finished".
constexpr float SMALLEST_TIME = std::numeric_limits<float>::denorm_min();

// Star counts come from the save text; a damaged one must not overflow the totals.
int SaturatedInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t SumOfStars(const std::vector<SaveLevelDataVO>& levels) {
    std::int64_t sum = 0;
    for (const SaveLevelDataVO& level : levels) {
        // Negative counts are skipped, so a damaged record cannot lower the sum. Two levels with
        // 2147483647 stars add up to 4294967294 in 64 bits before SaturatedInt caps the total.
        if (level.star > 0) sum += level.star;
    }
    return sum;
}

// Rewards are authored as floats and paid as whole amounts, truncated.
int TruncatedReward(float reward) {
    // Written as a negation so that a NaN, which fails the comparison, also gives 0.
    if (!(reward > 0.0f)) return 0;
    // This is 2 to the power of 31, the first float beyond the int range, where the cast would be
    // undefined. Below it, 150.7 becomes 150.
    if (reward >= 2147483648.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(reward);
}

template <typename T>
void GrowTo(std::vector<T>& list, std::size_t size) {
    if (list.size() < size) list.resize(size);
}

}  // namespace

SaveGame::SaveGame(Engine::Prefs& prefs, const Progression::LevelsSettings& levels,
                   const Progression::BikesSettings& bikes)
    : prefs_(prefs), levels_(levels), bikes_(bikes) {
    ReadLevelSettings();
    Validate();
}

void SaveGame::Load(const std::string& persistentDataPath, const std::string& applicationVersion) {
    LoadedSave loaded = SaveGameLoader(prefs_, persistentDataPath).Load();
    data_ = std::move(loaded.data);
    hasPrefsSave_ = loaded.hasPrefsSave;
    firstSession_ = loaded.firstSession;
    // The loaded record has to be completed before it is written and before CalcCurrentLevel walks
    // its pack list.
    Validate();
    if (loaded.needsWrite) SaveSaveGameData();
    prefs_.SetString(VERSION_KEY, applicationVersion);
    prefs_.Save();
    current_ = CalcCurrentLevel();
    // The migration changes the inventory and its report but no levels, so the current level needs
    // no second calculation.
    if (firstSession_ && LegacyMigration::Run(prefs_, inventory(), legacy_)) SaveSaveGameData();
}

void SaveGame::SaveSaveGameData() {
    // JSON has no spelling for NaN or infinity, so they are replaced first, in the live record
    // itself.
    SaveRecordRepair::ReplaceNonFiniteNumbers(data_, "SaveGame::SaveSaveGameData");
    prefs_.SetString(SaveGameLoader::SAVE_KEY, SaveGameJson::Write(data_));
    if (!prefs_.Save()) Engine::Log::Error("SaveGame::SaveSaveGameData", "the preferences store could not be written");
}

void SaveGame::ReadLevelSettings() {
    if (const auto* level = levels_.GetLevel(0, 0)) defaultLevelObjectives_ = level->objectives;
    if (const auto* challenge = levels_.GetChallenge(0)) defaultChallengeObjectives_ = challenge->objectives;
    challengeStars_.clear();
    for (const Progression::ChallengeValues& challenge : levels_.challenges()) {
        // Every challenge gets an entry, so an index here is also its place in the settings. The 0
        // given for other conditions is not above a total of 0 or more, so FirstChallengeAbove
        // passes over it.
        challengeStars_.push_back(challenge.condition.type == ChallengeConditionType::Stars ? challenge.condition.value : 0);
    }
}

void SaveGame::Validate() {
    // Without a pack list no finished level could ever be stored.
    if (!data_.packs) data_.packs.emplace();
    if (!data_.inventory) data_.inventory.emplace();
    SaveInventoryVO& items = inventory();
    // InitInvenory fills the three maps together, so when slots or items are missing all three
    // start over and what was left of them is discarded.
    if (!items.slots || !items.items) {
        items.slots.emplace();
        items.items.emplace();
        items.bikeWheels.emplace();
        bikes_.InitInvenory(*items.slots, *items.items, *items.bikeWheels);
    }
    if (!items.bikeWheels) items.bikeWheels.emplace();
}

LevelAddress SaveGame::CalcCurrentLevel() const {
    std::optional<LevelAddress> unfinished;
    std::optional<LevelAddress> lastSaved;
    for (std::size_t pack = 0; pack < data_.packs->size(); ++pack) {
        const SaveGameDataVO::Pack& levels = (*data_.packs)[pack];
        if (levels.empty()) continue;
        lastSaved = LevelAddress{static_cast<int>(pack), static_cast<int>(levels.size()) - 1};
        for (std::size_t level = 0; level < levels.size(); ++level) {
            if (levels[level].bestTime < SMALLEST_TIME) {
                unfinished = LevelAddress{static_cast<int>(pack), static_cast<int>(level)};
                // This ends the search in one pack only, so an unfinished level in a later pack
                // replaces one from an earlier pack.
                break;
            }
        }
    }
    if (unfinished) return *unfinished;
    if (lastSaved) return levels_.GetNextLevelAndPack(lastSaved->packId, lastSaved->levelId);
    return {0, 0};
}

// The pointer leads into the record itself and holds only until SetLevelData grows a list; null
// means there is no such entry.
SaveLevelDataVO* SaveGame::GetLevelData(int pack, int id) {
    std::vector<SaveLevelDataVO>* levels = nullptr;
    if (pack < 0) {
        if (!data_.challenges) data_.challenges.emplace();
        levels = &*data_.challenges;
    } else if (data_.packs && pack < static_cast<int>(data_.packs->size())) {
        levels = &(*data_.packs)[pack];
    }
    if (!levels || id < 0 || id >= static_cast<int>(levels->size())) return nullptr;
    return &(*levels)[id];
}

bool SaveGame::SetLevelData(int pack, int id, SaveLevelDataVO record) {
    if (id < 0) {
        Engine::Log::Error("SaveGame::SetLevelData", "no level {} in pack {}", id, pack);
        return false;
    }
    std::vector<SaveLevelDataVO>* levels = nullptr;
    if (pack < 0) {
        if (!data_.challenges) data_.challenges.emplace();
        levels = &*data_.challenges;
    } else {
        if (!data_.packs) return false;
        // Gaps are filled on the way: storing into pack 3 when only pack 0 exists adds empty packs
        // 1 and 2 as well.
        GrowTo(*data_.packs, static_cast<std::size_t>(pack) + 1);
        levels = &(*data_.packs)[pack];
    }
    GrowTo(*levels, static_cast<std::size_t>(id) + 1);
    (*levels)[id] = std::move(record);
    return true;
}

int SaveGame::GetPackStars(int pack) const {
    if (pack < 0 || pack >= static_cast<int>(data_.packs->size())) return 0;
    return SaturatedInt(SumOfStars((*data_.packs)[pack]));
}

int SaveGame::GetTotalStars() const {
    std::int64_t total = inventory().legacyStars;
    for (const SaveGameDataVO::Pack& pack : *data_.packs) total += SumOfStars(pack);
    return SaturatedInt(total);
}

int SaveGame::GetChallengesTotalStars() const { return data_.challenges ? SaturatedInt(SumOfStars(*data_.challenges)) : 0; }

// Changes the record in memory only; the caller has to save, as ProcessLevelResult does at its
// end.
void SaveGame::IncCash(int amount, const std::string& source) {
    inventory().IncCash(amount);
    Engine::Log::Info("SaveGame::IncCash", "earned {} cash from {}", amount, source);
}

void SaveGame::IncGem(int amount, const std::string& source) {
    inventory().IncGem(amount);
    Engine::Log::Info("SaveGame::IncGem", "earned {} gem from {}", amount, source);
}

int SaveGame::GetItemPosition(ShopPartType type, int parentId) const {
    const SaveInventoryVO& items = inventory();
    if (type == ShopPartType::Wheels) {
        const ShopItemDataVO* bike = bikes_.GetItemData(ShopPartType::Bikes, parentId);
        if (!bike) return 0;
        // Fittings are stored under the bike's uid, which is why parentId is first turned into an
        // item.
        auto fitted = items.bikeWheels->find(bike->uid);
        return fitted == items.bikeWheels->end() ? 0 : bikes_.GetPosition(type, fitted->second, parentId);
    }
    auto equipped = items.slots->find(type);
    return equipped == items.slots->end() ? 0 : bikes_.GetPosition(type, equipped->second);
}

ShopItemUnlockResult SaveGame::PurchaseItem(const ShopItemDataVO& item) {
    const ShopItemUnlockResult result = inventory().UnlockItem(item);
    if (result.type == ShopItemUnlockResultType::Success) SaveSaveGameData();
    return result;
}

void SaveGame::TryEquip(const ShopItemDataVO& item) {
    if (inventory().EquipItem(item)) SaveSaveGameData();
}

void SaveGame::ProcessLevelResult(float time, int pack, int level, LevelResult& result) {
    if (!GetLevelData(pack, level) && !SetLevelData(pack, level, SaveLevelDataVO{})) return;
    // The reference stays valid to the end because nothing below adds levels; only the objectives
    // inside the record may grow.
    SaveLevelDataVO& saved = *GetLevelData(pack, level);
    const int earlierStars = std::max(saved.star, 0);
    RecordTime(saved, time, result);
    result.packId = pack;
    result.levelId = level;

    const bool isChallenge = pack < 0;
    // The total and the next challenge must be taken while the saved record still holds its
    // earlier stars.
    const int totalBefore = isChallenge ? 0 : GetTotalStars();
    const std::optional<int> nextChallenge = isChallenge ? std::nullopt : FirstChallengeAbove(totalBefore);
    // Only a run on the current level moves the campaign on; replaying an earlier one leaves it
    // alone.
    if (!isChallenge && current_ == LevelAddress{pack, level}) current_ = levels_.GetNextLevelAndPack(pack, level);

    const int stars = ApplyObjectives(ObjectivesOf(pack, level), time, saved, result, isChallenge);
    // The level's earlier stars are already in the total: only what this run adds can open a challenge.
    if (nextChallenge && totalBefore - earlierStars + stars >= challengeStars_[*nextChallenge]) {
        // With a total of 10, 1 earlier star and 3 now, 10 - 1 + 3 = 12 opens a challenge that
        // asks for 12.
        result.unlockedChallenge = *nextChallenge;
    }
    saved.star = stars;
    SaveSaveGameData();
}

void SaveGame::RecordTime(SaveLevelDataVO& saved, float time, LevelResult& result) {
    result.time = time;
    // A first finish always counts as the best. Against a saved 42.0, a run of 40.5 is stored
    // while another 42.0 changes nothing.
    if (saved.bestTime < SMALLEST_TIME || time < saved.bestTime) {
        result.isBestTime = true;
        saved.bestTime = time;
    }
    result.bestTime = saved.bestTime;
}

std::optional<int> SaveGame::FirstChallengeAbove(int totalStars) const {
    for (std::size_t i = 0; i < challengeStars_.size(); ++i) {
        // A challenge that asks for exactly the total is already open: with thresholds 0, 5 and 12
        // and a total of 5 the answer is index 2.
        if (challengeStars_[i] > totalStars) return static_cast<int>(i);
    }
    return std::nullopt;
}

int SaveGame::ApplyObjectives(const std::vector<LevelObjective>& objectives, float time, SaveLevelDataVO& saved,
                              LevelResult& result, bool isChallenge) {
    if (!saved.objectives) saved.objectives.emplace();
    GrowTo(*saved.objectives, objectives.size());
    int stars = 0;
    for (std::size_t i = 0; i < objectives.size(); ++i) {
        SaveObjectiveDataVO& savedObjective = (*saved.objectives)[i];
        // The three result lists grow in step and CompleteObjective writes to them by index, so
        // they must be empty when the result comes in.
        result.obj.push_back(objectives[i]);
        result.complete.push_back(false);
        result.justComplete.push_back(false);
        if (objectives[i].IsMetBy(time)) {
            CompleteObjective(static_cast<int>(i), result, savedObjective, objectives[i], isChallenge);
        }
        // Counts what the save holds as complete, not just this run: objective 0 met now and
        // objective 2 met earlier give 2 stars.
        if (savedObjective.complete) ++stars;
    }
    return stars;
}

void SaveGame::CompleteObjective(int index, LevelResult& result, SaveObjectiveDataVO& saved,
                                 const LevelObjective& objective, bool isChallenge) {
    result.complete[index] = true;
    // The saved flag makes each reward a single payment; a repeat is marked complete in the result
    // but brings no reward.
    if (!saved.complete) {
        result.justComplete[index] = true;
        int reward = TruncatedReward(objective.reward);
        // A reward that truncates to 0, such as 0.5, is replaced by the default amount, still paid
        // in this objective's own currency.
        if (reward <= 0) reward = DefaultReward(index, isChallenge);
        if (objective.rewardType == RewardType::Cash) {
            result.cashReward += static_cast<float>(reward);
            IncCash(reward, OBJECTIVE_SOURCE);
        } else {
            result.gemReward += static_cast<float>(reward);
            IncGem(reward, OBJECTIVE_SOURCE);
        }
    }
    saved.complete = true;
}

bool SaveGame::IsLocked(int pack, int id) const {
    if (pack < 0) return true;
    // Packs are compared before levels: with (1, 3) current, (0, 9) and (1, 3) are open while (1,
    // 4) and (2, 0) are locked.
    return pack > current_.packId || (pack == current_.packId && id > current_.levelId);
}

bool SaveGame::IsLocked(const Progression::ChallengeValues& challenge, int totalStars) const {
    return totalStars < challenge.condition.value;
}

std::vector<LevelObjective> SaveGame::ObjectivesOf(int pack, int level) const {
    const Progression::LevelValues* values = pack < 0 ? levels_.GetChallenge(level) : levels_.GetLevel(pack, level);
    if (values) return values->objectives;
    Engine::Log::Error("SaveGame::ProcessLevelResult", "the level settings have no level {} in pack {}", level, pack);
    return {};
}

int SaveGame::DefaultReward(int index, bool isChallenge) const {
    const std::vector<LevelObjective>& defaults = isChallenge ? defaultChallengeObjectives_ : defaultLevelObjectives_;
    // The defaults are the objectives of level 0 in pack 0, or of challenge 0; an index beyond
    // their list pays nothing.
    if (index < static_cast<int>(defaults.size())) return TruncatedReward(defaults[index].reward);
    Engine::Log::Error("SaveGame::CompleteObjective", "no default objective {} to take the reward from", index);
    return 0;
}

}  // namespace Vantoro::Save
