#pragma once
// The player's progress and inventory with the rules that change them: what a finished level
// earns, what is locked, buying and equipping. Independent of the scene so that every rule can
// be exercised directly; SaveGameManager is the component that owns one for the running game.
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "progression/bikes_settings.h"
#include "progression/level_address.h"
#include "progression/level_result.h"
#include "progression/levels_settings.h"
#include "save/legacy_save_vo.h"
#include "save/save_game_data_vo.h"

namespace Vantoro::Save {

class SaveGame {
public:
    static constexpr const char* VERSION_KEY = "version";
    static constexpr const char* OBJECTIVE_SOURCE = "level_objective";
    static constexpr const char* DOUBLE_SOURCE = "double";

    SaveGame(Engine::Prefs& prefs, const Progression::LevelsSettings& levels, const Progression::BikesSettings& bikes);

    // Reads the save (or converts or creates one), validates it and works out the current level.
    void Load(const std::string& persistentDataPath, const std::string& applicationVersion);
    void SaveSaveGameData();

    const SaveGameDataVO& data() const { return data_; }
    bool firstSession() const { return firstSession_; }
    bool hasPrefsSave() const { return hasPrefsSave_; }
    const LegacySaveVO& legacy() const { return legacy_; }
    Progression::LevelAddress currentLevel() const { return current_; }
    const std::vector<int>& challengeStars() const { return challengeStars_; }

    // A pack below 0 addresses the challenges. None beyond the saved entries.
    SaveLevelDataVO* GetLevelData(int pack, int id);
    bool SetLevelData(int pack, int id, SaveLevelDataVO record);
    SaveLevelDataVO* GetCallengeData(int id) { return GetLevelData(-1, id); }
    int GetPackStars(int pack) const;
    int GetTotalStars() const;
    int GetChallengesTotalStars() const;

    void IncCash(int amount, const std::string& source);
    void IncGem(int amount, const std::string& source);
    int GetCash() const { return inventory().cash; }
    int GetGem() const { return inventory().gem; }
    std::string GetCashText() const { return std::to_string(GetCash()); }
    std::string GetGemText() const { return std::to_string(GetGem()); }
    bool IsItemUnlocked(int uid) const { return inventory().IsItemUnlocked(uid); }

    // For Wheels, `parentId` is the position of the bike whose fitted wheels are meant.
    int GetItemPosition(Progression::ShopPartType type, int parentId) const;
    Progression::ShopItemUnlockResult PurchaseItem(const Progression::ShopItemDataVO& item);
    void TryEquip(const Progression::ShopItemDataVO& item);

    void ProcessLevelResult(float time, int pack, int level, Progression::LevelResult& result);
    void CompleteObjective(int index, Progression::LevelResult& result, SaveObjectiveDataVO& saved,
                           const Progression::LevelObjective& objective, bool isChallenge);
    bool IsLocked(int pack, int id) const;
    bool IsLocked(const Progression::ChallengeValues& challenge, int totalStars) const;

private:
    void Validate();
    void ReadLevelSettings();
    Progression::LevelAddress CalcCurrentLevel() const;
    static void RecordTime(SaveLevelDataVO& saved, float time, Progression::LevelResult& result);
    std::optional<int> FirstChallengeAbove(int totalStars) const;
    // Returns the level's star count: its objectives met now or in an earlier run.
    int ApplyObjectives(const std::vector<Progression::LevelObjective>& objectives, float time, SaveLevelDataVO& saved,
                        Progression::LevelResult& result, bool isChallenge);
    std::vector<Progression::LevelObjective> ObjectivesOf(int pack, int level) const;
    int DefaultReward(int index, bool isChallenge) const;
    SaveInventoryVO& inventory() { return *data_.inventory; }
    const SaveInventoryVO& inventory() const { return *data_.inventory; }

    Engine::Prefs& prefs_;
    const Progression::LevelsSettings& levels_;
    const Progression::BikesSettings& bikes_;
    SaveGameDataVO data_ = SaveGameDataVO::NewRecord();
    bool firstSession_ = false;
    bool hasPrefsSave_ = false;
    LegacySaveVO legacy_;
    Progression::LevelAddress current_;
    std::vector<Progression::LevelObjective> defaultLevelObjectives_;
    std::vector<Progression::LevelObjective> defaultChallengeObjectives_;
    std::vector<int> challengeStars_;
};

}  // namespace Vantoro::Save
