/*
 * Finds the record to start the game with: the text in the preferences, else a converted legacy
 * file, else a new record. The presence of the preferences key alone settles the first choice, so
 * unreadable text there leads to a new record and not to the legacy file. Text that cannot be read
 * is put aside before the result is returned. The chosen record is not stored here; needsWrite
 * tells the caller that the preferences do not hold it yet.
 */
#include "save/save_game_loader.h"

#include <chrono>
#include <vector>

#include <spdlog/fmt/chrono.h>

#include "engine/platform/atomic_file.h"
#include "engine/platform/file_reader.h"
#include "engine/platform/log.h"
#include "save/legacy_save_converter.h"
#include "save/save_game_json.h"
#include "save/save_record_repair.h"

namespace Vantoro::Save {
namespace {

std::string Timestamp() {
    // Without rounding down to seconds, the seconds field would be printed with a fraction.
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
        // True only when a new record stands in for unreadable text, which ReadPrefsSave has
        // already dealt with by now.
        loaded.needsWrite = !data;
        return loaded;
    }
    const std::string legacyPath = persistentDataPath_ + "/" + LEGACY_FILE_NAME;
    if (std::optional<SaveGameDataVO> data = ReadLegacyFile(legacyPath)) {
        loaded.data = std::move(*data);
        loaded.convertedLegacy = true;
        // Once the caller has stored the converted record, later starts find the key and no longer
        // open the legacy file.
        loaded.needsWrite = true;
        return loaded;
    }
    // Also reached when a legacy file exists but could not be read or converted.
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
    const Engine::FileReader::Result file = Engine::FileReader::Read(path);
    // No file is the ordinary case for a new player, so nothing is logged.
    if (file.status == Engine::FileReader::Status::Missing) return std::nullopt;
    // A file that cannot be opened may still be intact, so it is not moved, unlike one whose
    // content the converter refuses below.
    if (!file.ok()) {
        Engine::Log::Error("SaveGameLoader::ReadLegacyFile", "'{}' cannot be read ({}); it is left in place", path,
                           file.error);
        return std::nullopt;
    }
    std::string error;
    // The pointer refers into the file's own buffer, so the result must outlive the conversion.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.bytes.data());
    std::optional<SaveGameDataVO> data = LegacySaveConverter::Read({bytes, file.bytes.size()}, error);
    if (!data) {
        // A read-only run leaves the file where it is for the copy that owns the folder.
        const std::string aside = prefs_.readOnly() ? std::string("nowhere: read-only run") : Engine::KeepAside(path);
        Engine::Log::Error("SaveGameLoader::ReadLegacyFile", "'{}' is unreadable ({}); kept as '{}'", path, error, aside);
        return data;
    }
    // Done before the record is handed on, because the JSON text would store such numbers as null.
    SaveRecordRepair::ReplaceNonFiniteNumbers(*data, "SaveGameLoader::ReadLegacyFile");
    return data;
}

std::string SaveGameLoader::FreeAsidePath() const {
    const std::string base = persistentDataPath_ + "/" + SAVE_KEY + ".corrupt-" + Timestamp();
    std::string path = base + ".json";
    // Timestamps repeat within a second, so names are tried in turn: the plain one, then "-1",
    // "-2" and so on. Only a Missing status counts as free; a path that cannot be examined is
    // passed over.
    for (int counter = 1; Engine::FileReader::Examine(path).status != Engine::FileReader::Status::Missing; ++counter) {
        path = base + "-" + std::to_string(counter) + ".json";
    }
    return path;
}

// Has to run before the caller overwrites the stored save. A separate file is tried first, then a
// second preferences key, and the log names the place used.
void SaveGameLoader::KeepTextAside(const std::string& text) const {
    if (prefs_.readOnly()) return;  // nothing will overwrite the stored text in a read-only run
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
