#pragma once
// The level-file and player-file operations of the persistent level-file manager, free of the
// scene layer: the manager component wraps one of these. Every path is relative to `path`, the
// documents directory with a trailing "/". Failures are logged and the operation is skipped;
// a file that cannot be read is left untouched on disk. Level names become file names, so a name
// that is empty, "." or "..", or holds "/" or a NUL is refused (logged, nothing touched).
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "level/level_class.h"
#include "level/player_record.h"

namespace Vantoro::Level {

class LevelFileOperations {
public:
    static constexpr const char* DEFAULT_LEVEL = "Levels/Def/default";
    static constexpr const char* LEVEL_EXTENSION = ".lvl";
    static constexpr const char* PLAYER_FILE = "player.dat";

    explicit LevelFileOperations(std::string path);
    const std::string& path() const { return path_; }

    // Binary: to `fullPath`, or when it is empty to path + folder + name + ".lvl". Text: to
    // `fullPath`. The record is taken by reference because the text export replaces its `data`.
    bool SaveLevel(LevelClass& level, const std::string& folder, const std::string& fullPath, bool binary);
    bool SaveToTextFile(LevelClass& level, const std::string& fullPath);

    std::optional<LevelClass> LoadLevel(const std::string& fileName) const;
    std::optional<LevelClass> LoadResourcesLevel(const std::string& assetPath) const;
    // A path containing ".txt" is read as text, any other as the binary form.
    std::optional<LevelClass> LoadFullPathLevel(const std::string& fullPath) const;
    std::optional<LevelClass> ParseJson(const std::string& fullPath) const;

    // Creates a level file from the shipped default level and returns its name.
    std::optional<std::string> CreateLevel(const std::tm& localTime);
    std::optional<std::string> CreateLevel();
    static std::string GetLevelLocationCode(const LevelClass& level);
    bool ChangeLevelName(const std::string& oldName, const std::string& newName) const;
    bool DeleteLevel(const std::string& fileNameWithExtension) const;
    std::vector<std::string> GetLevelsInDirectory() const;
    static std::vector<std::string> GetLevelsInResources(const std::string& folder);

    // What the game server told this client; only uid and loadedUserLevels are stored (the
    // password is not written to the player file).
    PlayerRecord& receivedData() { return receivedData_; }
    bool SaveData() const;
    bool SaveBestTime(float bestTime, std::int32_t levelId);

private:
    std::optional<LevelClass> LoadGuarded(const char* operation, const std::string& fileName) const;

    std::string path_;
    PlayerRecord receivedData_;
};

}  // namespace Vantoro::Level
