#pragma once
// Finds the player's save at start-up: the "gamesave" preferences text, else the earlier
// version's "gamesave.bin" (converted once), else a new record. Unreadable data is copied aside
// before anything can overwrite it.
#include <string>

#include "engine/prefs/prefs.h"
#include "save/save_game_data_vo.h"

namespace Vantoro::Save {

struct LoadedSave {
    SaveGameDataVO data;
    bool hasPrefsSave = false;  // "gamesave" was in the preferences store
    bool firstSession = false;  // no save was found: `data` is a new record
    bool needsWrite = false;    // `data` is not yet what "gamesave" holds
    bool convertedLegacy = false;  // `data` comes from the earlier version's "gamesave.bin"
};

class SaveGameLoader {
public:
    static constexpr const char* SAVE_KEY = "gamesave";
    static constexpr const char* LEGACY_FILE_NAME = "gamesave.bin";
    // Where an unreadable "gamesave" text goes when no file can be written for it.
    static constexpr const char* UNREADABLE_KEY = "gamesave.unreadable";

    SaveGameLoader(Engine::Prefs& prefs, std::string persistentDataPath);

    LoadedSave Load() const;

private:
    std::optional<SaveGameDataVO> ReadPrefsSave() const;
    std::optional<SaveGameDataVO> ReadLegacyFile(const std::string& path) const;
    void KeepTextAside(const std::string& text) const;
    std::string FreeAsidePath() const;

    Engine::Prefs& prefs_;
    std::string persistentDataPath_;
};

}  // namespace Vantoro::Save
