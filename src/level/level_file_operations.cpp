/*
 * Saves, loads, renames and deletes level files below one folder, and writes the player file
 * there. Where a bare level name becomes part of a path, the name is checked before the disk is
 * touched; the work itself is left to BinarySaver and LevelTextForm. The guarded operations turn
 * exceptions into a log entry and a false or empty result, so their callers test the result
 * instead of catching. The player data is shared state: the caller fills it through
 * receivedData(), and SaveBestTime and SaveData work from it.
 */
#include "level/level_file_operations.h"

#include <filesystem>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "level/binary_saver.h"
#include "level/level_file_error.h"
#include "level/level_format_error.h"
#include "level/level_names.h"
#include "level/level_text_form.h"

namespace Vantoro::Level {

namespace fs = std::filesystem;
using Engine::Log;

namespace {

// Level names come from other players' files and become file names in the documents folder: a
// name that is empty, "." or "..", or holds a folder separator or a NUL could reach a file
// outside it (or the folder itself), so it is refused.
bool IsPlainFileName(const std::string& name) {
    // Only the whole names "." and ".." are refused; a name that merely contains dots, such as
    // "a..b", passes.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Returns true when the name is refused, so callers leave on true. `operation` is the label under
// which the refusal is logged.
bool RefuseName(const char* operation, const std::string& name) {
    if (IsPlainFileName(name)) return false;
    Log::Error(operation, "\"{}\" cannot be used as a file name", name);
    return true;
}

}  // namespace

LevelFileOperations::LevelFileOperations(std::string path) : path_(std::move(path)) {
    // Later code joins names straight onto path_, so it needs the final "/". An empty path stays
    // empty: adding "/" would turn relative names into names at the root of the disk.
    if (!path_.empty() && path_.back() != '/') path_ += '/';
}

// A given `fullPath` wins over the folder and the name, so the name is checked only when the path
// is built from it. The text form uses neither the folder nor the name for its target.
bool LevelFileOperations::SaveLevel(LevelClass& level, const std::string& folder, const std::string& fullPath, bool binary) {
    if (!binary) return SaveToTextFile(level, fullPath);
    if (fullPath.empty() && RefuseName("LevelFileManager::SaveLevel", level.name)) return false;
    // With path "docs/", folder "own" and name "a" the target is "docs/own/a.lvl"; with no folder
    // it is "docs/a.lvl".
    const std::string target = fullPath.empty() ? path_ + (folder.empty() ? "" : folder + "/") + level.name + LEVEL_EXTENSION : fullPath;
    try {
        BinarySaver::Save(level, target);
        return true;
    } catch (const std::exception& error) {
        Log::Error("LevelFileManager::SaveLevel", "cannot save {}: {}", target, error.what());
        return false;
    }
}

bool LevelFileOperations::SaveToTextFile(LevelClass& level, const std::string& fullPath) {
    // Unlike the binary form, the text form has no default place, so an empty path is an error.
    if (fullPath.empty()) {
        Log::Error("LevelFileManager::SaveToTextFile", "no file given for the text form of {}", level.name);
        return false;
    }
    // Export replaces the record's `data`, so the caller's record has changed even if the write
    // below fails.
    const std::string text = LevelTextForm::Export(level);
    std::error_code error;
    // A bare file name has no parent, and asking for an empty folder would be an error, so that
    // case is skipped. A folder that already exists is not an error.
    if (const fs::path parent = fs::path(fullPath).parent_path(); !parent.empty()) fs::create_directories(parent, error);
    // If the folder could not be made, the write is not tried.
    if (error || !Engine::WriteFileAtomically(fullPath, text)) {
        Log::Error("LevelFileManager::SaveToTextFile", "cannot write {}", fullPath);
        return false;
    }
    return true;
}

// Shared by the loaders of the binary form; `operation` lets the log name the one that was called.
// Catching std::exception covers both LevelFileError and LevelFormatError.
std::optional<LevelClass> LevelFileOperations::LoadGuarded(const char* operation, const std::string& fileName) const {
    try {
        return BinarySaver::Load(fileName);
    } catch (const std::exception& error) {
        Log::Error(operation, "{} cannot be read: {}", fileName, error.what());
        return std::nullopt;
    }
}

// Takes the name without its extension: "a" reads "a.lvl" in the folder.
std::optional<LevelClass> LevelFileOperations::LoadLevel(const std::string& fileName) const {
    if (RefuseName("LevelFileManager::LoadLevel", fileName)) return std::nullopt;
    return LoadGuarded("LevelFileManager::LoadLevel", path_ + fileName + LEVEL_EXTENSION);
}

// Takes an asset path, which may hold "/" as DEFAULT_LEVEL does, so the check for plain file names
// is not applied.
std::optional<LevelClass> LevelFileOperations::LoadResourcesLevel(const std::string& assetPath) const {
    try {
        return BinarySaver::LoadResources(assetPath);
    } catch (const std::exception& error) {
        Log::Error("LevelFileManager::LoadResourcesLevel", "{} cannot be read: {}", assetPath, error.what());
        return std::nullopt;
    }
}

std::optional<LevelClass> LevelFileOperations::LoadFullPathLevel(const std::string& fullPath) const {
    if (fullPath.find(".txt") != std::string::npos) return ParseJson(fullPath);
    return LoadGuarded("LevelFileManager::LoadFullPathLevel", fullPath);
}

std::optional<LevelClass> LevelFileOperations::ParseJson(const std::string& fullPath) const {
    // A file that does not exist gives none without a log entry; one that exists but cannot be
    // read is logged below.
    if (!BinarySaver::Exist(fullPath)) return std::nullopt;
    try {
        const auto bytes = BinarySaver::ReadFile(fullPath);
        // The braces make a view of `bytes`, which therefore has to stay alive during the call.
        const std::string text = LevelTextForm::DecodeText({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        // Logged before the import, so a text that fails to import is in the log ahead of its
        // error.
        Log::Info("LevelFileManager::ParseJson", "{}", text);
        return LevelTextForm::Import(text);
    } catch (const std::exception& error) {
        Log::Error("LevelFileManager::ParseJson", "{} cannot be read: {}", fullPath, error.what());
        return std::nullopt;
    }
}

// The time is a parameter, so the same time and default level lead to the same call for a name.
std::optional<std::string> LevelFileOperations::CreateLevel(const std::tm& localTime) {
    auto level = LoadResourcesLevel(DEFAULT_LEVEL);
    if (!level) {
        Log::Error("LevelFileManager::CreateLevel", "the default level {} is missing", DEFAULT_LEVEL);
        return std::nullopt;
    }
    // Must come before the save, because SaveLevel builds the file name from the record's name.
    level->name = LevelNames::CreateLevelName(localTime, level->levelLocation);
    if (!SaveLevel(*level, "", "", true)) return std::nullopt;
    return level->name;
}

std::optional<std::string> LevelFileOperations::CreateLevel() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own structure, unlike std::localtime, whose result is shared.
    localtime_r(&now, &local);
    return CreateLevel(local);
}

std::string LevelFileOperations::GetLevelLocationCode(const LevelClass& level) {
    return LevelNames::GetLevelLocationCode(level.levelLocation);
}

bool LevelFileOperations::ChangeLevelName(const std::string& oldName, const std::string& newName) const {
    // Both names are checked before the rename. The second is not looked at when the first is
    // refused, so one log entry is written.
    if (RefuseName("LevelFileManager::ChangeLevelName", oldName) || RefuseName("LevelFileManager::ChangeLevelName", newName)) {
        return false;
    }
    try {
        BinarySaver::Rename(path_ + oldName + LEVEL_EXTENSION, path_ + newName + LEVEL_EXTENSION);
        return true;
    } catch (const LevelFileError& error) {
        Log::Error("LevelFileManager::ChangeLevelName", "{}", error.what());
        return false;
    }
}

// Expects the extension in the name, unlike LoadLevel and ChangeLevelName: pass "a.lvl", not "a".
bool LevelFileOperations::DeleteLevel(const std::string& fileNameWithExtension) const {
    if (RefuseName("LevelFileManager::DeleteLevel", fileNameWithExtension)) return false;
    try {
        BinarySaver::Delete(path_ + fileNameWithExtension);
        return true;
    } catch (const LevelFileError& error) {
        Log::Error("LevelFileManager::DeleteLevel", "{}", error.what());
        return false;
    }
}

std::vector<std::string> LevelFileOperations::GetLevelsInDirectory() const {
    return BinarySaver::GetFiles(path_, std::string("*") + LEVEL_EXTENSION);
}

std::vector<std::string> LevelFileOperations::GetLevelsInResources(const std::string& folder) {
    return BinarySaver::GetTextResources(folder);
}

bool LevelFileOperations::SaveData() const {
    // The account password is never written to disk in the clear, and nothing reads this file
    // back, so its `pass` member stays empty.
    PlayerRecord record;
    // Copies just these two members into a fresh record, so a new member of PlayerRecord is not
    // stored until it is added here.
    record.uid = receivedData_.uid;
    record.loadedUserLevels = receivedData_.loadedUserLevels;
    try {
        BinarySaver::Save(record, path_ + PLAYER_FILE);
        return true;
    } catch (const std::exception& error) {
        Log::Error("LevelFileManager::SaveData", "cannot save {}: {}", path_ + PLAYER_FILE, error.what());
        return false;
    }
}

// A lower time is better, and 0 means no time yet. With 41.5 given, a stored 0 becomes 41.5, a
// stored 45 becomes 41.5 and a stored 40 stays.
bool LevelFileOperations::SaveBestTime(float bestTime, std::int32_t levelId) {
    for (auto& entry : receivedData_.loadedUserLevels) {
        if (entry.id != levelId) continue;
        if (entry.bestTime == 0.0f || entry.bestTime > bestTime) entry.bestTime = bestTime;
        // Only the first entry with this id is considered, even if its time was not improved.
        break;
    }
    // The file is written even if no entry matched or no time changed; the result tells whether
    // the write worked, not whether a record was set.
    return SaveData();
}

}  // namespace Vantoro::Level
