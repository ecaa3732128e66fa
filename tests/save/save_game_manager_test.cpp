#include "save/save_game_manager.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_store.h"
#include "engine/platform/platform_paths.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/engine.h"
#include "temp_data_dir.h"

namespace Vantoro::Save {
namespace {

// The running game's manager over the shipped settings assets.
class SaveGameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::AssetStore::SetRoots({VANTORO_TEST_ASSETS_DIR});
        Engine::PlatformPaths::Configure(dir.path());
        Engine::Prefs::SetInstance(&prefs);
    }
    void TearDown() override { Engine::Prefs::SetInstance(nullptr); }

    Testing::TempDataDir dir;
    Engine::Prefs prefs;
    Engine::Engine engine{{.headless = true}};
};

TEST_F(SaveGameManagerTest, LoadsOnCreationAndStaysTheOnlyOne) {
    auto* manager = engine.CreateObject("SaveGame").AddComponent<SaveGameManager>();
    ASSERT_EQ(SaveGameManager::Instance(), manager);
    EXPECT_TRUE(manager->ready());
    EXPECT_TRUE(SaveGameManager::firstSession());
    EXPECT_TRUE(prefs.HasKey("gamesave"));
    // The starting inventory comes from the shipped catalogue: the DirtBike and its first wheels.
    EXPECT_TRUE(manager->game().IsItemUnlocked(0));
    EXPECT_TRUE(manager->game().IsItemUnlocked(1));

    auto* second = engine.CreateObject("SaveGame again").AddComponent<SaveGameManager>();
    EXPECT_FALSE(second->ready());
    engine.Tick(1.0f / 30.0f);
    EXPECT_EQ(SaveGameManager::Instance(), manager);
    EXPECT_EQ(engine.FindObject("SaveGame again"), nullptr);
}

}  // namespace
}  // namespace Vantoro::Save
