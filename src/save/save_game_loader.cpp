#include "save/save_game_loader.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <spdlog/fmt/chrono.h>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "save/legacy_save_converter.h"
#include "save/save_game_json.h"

namespace Vantoro::Save {
namespace {

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return bytes;
}

std::string Timestamp() {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return fmt::format("{:%Y%m%d-%H%M%S}", now);
}

}  // namespace

SaveGameLoader::SaveGameLoader(Engine::Prefs& prefs, std::string persistentDataPath)
    : prefs_(prefs), persistentDataPath_(std::move(persistentDataPath)) {}

LoadedSave SaveGameLoader::Load() const {
    LoadedSave loaded;
    loaded.hasPrefsSave = prefs_.HasKey(SAVE_KEY);
    if (loaded.hasPrefsSave) {
        std::optional<SaveGameDataVO> data = ReadPrefsSave();
        loaded.data = data.value_or(SaveGameDataVO::NewRecord());
        loaded.needsWrite = !data;
        return loaded;
    }
    const std::string legacyPath = persistentDataPath_ + "/" + LEGACY_FILE_NAME;
    if (std::filesystem::exists(legacyPath)) {
        if (std::optional<SaveGameDataVO> data = ReadLegacyFile(legacyPath)) {
            loaded.data = std::move(*data);
            loaded.needsWrite = true;
            return loaded;
        }
    }
    loaded.firstSession = true;
    loaded.data = SaveGameDataVO::NewRecord();
    loaded.needsWrite = true;
    return loaded;
}

std::optional<SaveGameDataVO> SaveGameLoader::ReadPrefsSave() const {
    const std::string text = prefs_.GetString(SAVE_KEY);
    std::string error;
    std::optional<SaveGameDataVO> data = SaveGameJson::Read(text, error);
    if (!data) {
        Engine::Log::Error("SaveGameLoader::ReadPrefsSave", "'{}' is unreadable ({}); starting with a new record",
                           SAVE_KEY, error);
        KeepTextAside(text);
    }
    return data;
}

std::optional<SaveGameDataVO> SaveGameLoader::ReadLegacyFile(const std::string& path) const {
    std::string error = "the file could not be read";
    std::optional<SaveGameDataVO> data;
    if (std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(path)) data = LegacySaveConverter::Read(*bytes, error);
    if (!data) {
        const std::string aside = Engine::KeepAside(path);
        Engine::Log::Error("SaveGameLoader::ReadLegacyFile", "'{}' is unreadable ({}); kept as '{}'", path, error, aside);
    }
    return data;
}

std::string SaveGameLoader::FreeAsidePath() const {
    const std::string base = persistentDataPath_ + "/" + SAVE_KEY + ".corrupt-" + Timestamp();
    std::string path = base + ".json";
    std::error_code ignored;
    for (int counter = 1; std::filesystem::exists(path, ignored); ++counter) {
        path = base + "-" + std::to_string(counter) + ".json";
    }
    return path;
}

void SaveGameLoader::KeepTextAside(const std::string& text) const {
    const std::string path = FreeAsidePath();
    if (Engine::WriteFileAtomically(path, text)) {
        Engine::Log::Error("SaveGameLoader::KeepTextAside", "the unreadable save is kept as '{}'", path);
        return;
    }
    // The store is written atomically too, so the text survives there until someone recovers it.
    prefs_.SetString(UNREADABLE_KEY, text);
    Engine::Log::Error("SaveGameLoader::KeepTextAside", "could not write '{}'; the unreadable save is kept under '{}'",
                       path, UNREADABLE_KEY);
}

}  // namespace Vantoro::Save
