#pragma once
// A save game over an in-memory preferences store, a private data directory and the small test
// settings.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "save/save_game.h"
#include "save/save_game_json.h"
#include "temp_data_dir.h"
#include "test_settings.h"

namespace Vantoro::Save::Testing {

inline constexpr const char* TEST_VERSION = "1.2.3";

class SaveGameFixture : public ::testing::Test {
protected:
    SaveGame& Start() {
        game = std::make_unique<SaveGame>(prefs, levels, bikes);
        game->Load(dir.path(), TEST_VERSION);
        return *game;
    }

    // Starts on a stored "gamesave" holding `data`.
    SaveGame& StartWith(const SaveGameDataVO& data) {
        prefs.SetString("gamesave", SaveGameJson::Write(data));
        return Start();
    }

    // Starts with these levels finished (bestTime > 0) or not, pack by pack.
    SaveGame& StartWithFinished(const std::vector<std::vector<bool>>& finished) {
        SaveGameDataVO data = SaveGameDataVO::NewRecord();
        data.packs->clear();
        for (const auto& pack : finished) {
            auto& levels = data.packs->emplace_back();
            for (bool done : pack) levels.push_back(done ? SaveLevelDataVO{1, 10.0f, std::nullopt} : SaveLevelDataVO{});
        }
        return StartWith(data);
    }

    SaveGameDataVO Stored() const {
        std::string error;
        std::optional<SaveGameDataVO> stored = SaveGameJson::Read(prefs.GetString("gamesave"), error);
        EXPECT_TRUE(stored.has_value()) << error;
        return stored.value_or(SaveGameDataVO{});
    }

    Engine::Prefs prefs;
    TempDataDir dir;
    LevelsSettings levels = TestCampaign();
    BikesSettings bikes = TestCatalogue();
    std::unique_ptr<SaveGame> game;
};

}  // namespace Vantoro::Save::Testing
