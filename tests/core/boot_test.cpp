/*
 * Boots the game's scenes without a window and checks where the player ends up: the first campaign
 * level on a first run, the main menu once a save exists, or the game scene with Boot loaded on
 * top. The Boot fixture sets up a data folder, preferences, components and scenes, and records
 * scene loads by name, so a test can compare the whole path taken. SceneToScene carries the chosen
 * level between scenes in static fields, which SetUp therefore resets. A separate test feeds
 * wrongly shaped scene files to an engine of its own.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/core_components.h"
#include "core/events/event_manager.h"
#include "core/level_file_manager.h"
#include "core/scene_to_scene.h"
#include "core/startup.h"
#include "engine/assets/asset_store.h"
#include "engine/platform/platform_paths.h"
#include "engine/prefs/prefs.h"
#include "engine/assets/component_registry.h"
#include "engine/scene/engine.h"
#include "progression/levels_settings.h"

namespace Vantoro::Core {
namespace {
constexpr float FRAME = 1.0f / 30.0f;

// Boots the real scene assets headless, with the player's data in a fresh folder.
class Boot : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so tests running side by side do not share
        // saves. Clearing it first drops what an aborted run left behind.
        dataDir = std::filesystem::temp_directory_path() /
                  ("vantoro-boot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        Engine::PlatformPaths::Configure(dataDir.string());
        Engine::Prefs::SetInstance(&prefs);
        // Components and scenes are registered here, before a test asks for its first scene.
        RegisterGameComponents(Engine::ComponentRegistry::Global());
        Startup::RegisterScenes(engine);
        // Additive loads get a "+" after the name, so "Boot+" means Boot was loaded on top of
        // another scene and "Boot" that it replaced what was there.
        engine.scenes().AddLoadedListener([this](Engine::Scene& s, Engine::LoadSceneMode mode) {
            loaded.push_back(s.name() + (mode == Engine::LoadSceneMode::Additive ? "+" : ""));
        });
        SceneToScene::packId = SceneToScene::levelId = -1;
        SceneToScene::levelType = Progression::LevelType::Unknown;
        SceneToScene::fileNameToLoad.clear();
        SceneToScene::loadFromResources = false;
    }
    void TearDown() override {
        // The global pointer refers to a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        Engine::Prefs::SetInstance(nullptr);
        std::filesystem::remove_all(dataDir);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(FRAME);
    }
    std::filesystem::path dataDir;
    Engine::Prefs prefs;
    std::vector<std::string> loaded;
    // Declared last and so destroyed first, while the list its load listener writes to still
    // exists.
    Engine::Engine engine;
};

TEST_F(Boot, PersistentRootHoldsTheEventBus) {
    ASSERT_TRUE(Startup::CreatePersistentRoot(engine));
    ASSERT_NE(EventManager::Instance(), nullptr);
    EXPECT_EQ(EventManager::Instance()->sceneObject().scene(), &engine.scenes().persistentScene());
}

TEST_F(Boot, FirstRunGoesStraightIntoTheFirstCampaignLevel) {
    Startup::CreatePersistentRoot(engine);
    engine.scenes().LoadScene(Startup::BOOT_SCENE);
    Run(5);
    // The whole list is compared, so a detour through the menu or a second load would fail as
    // well.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Boot", "Game"}));
    const auto* first = Progression::LevelsSettings::Instance().GetLevel(0, 0);
    // An assertion rather than an expectation, because the lines below read through the pointer.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SceneToScene::packId, 0);
    EXPECT_EQ(SceneToScene::levelId, 0);
    EXPECT_EQ(SceneToScene::levelType, Progression::LevelType::Campaign);
    EXPECT_TRUE(SceneToScene::loadFromResources);
    EXPECT_EQ(SceneToScene::fileNameToLoad, first->filePath);
    EXPECT_EQ(SceneToScene::levelName, first->title);
    EXPECT_EQ(engine.time().targetFrameRate(), 30);
    ASSERT_NE(LevelFileManager::Instance(), nullptr);
    EXPECT_EQ(LevelFileManager::Instance()->path(), Engine::PlatformPaths::documentsDirectory() + "/");
}

TEST_F(Boot, LaterRunOpensTheMainMenuAndTheManagerSurvivesLoads) {
    // An empty save is enough: with this key present, Boot goes to the menu instead of the first
    // level.
    prefs.SetString("gamesave", "{}");
    Startup::CreatePersistentRoot(engine);
    engine.scenes().LoadScene(Startup::BOOT_SCENE);
    Run(5);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Boot", "MainMenu"}));
    // Held from before the load, so the last check can tell the same manager from a new one
    // created in its place.
    Engine::Ref<LevelFileManager> manager(LevelFileManager::Instance());
    engine.scenes().LoadScene(Startup::GAME_SCENE);
    Run(2);
    EXPECT_TRUE(manager);
    EXPECT_EQ(LevelFileManager::Instance(), manager.get());
}

TEST_F(Boot, OpeningTheGameSceneDirectlyLoadsBootOnTopWithoutRedirecting) {
    Startup::CreatePersistentRoot(engine);
    engine.scenes().LoadScene(Startup::GAME_SCENE);
    Startup::EnsureBootLoaded(engine);
    Run(5);
    // Boot arrives additively and no third load follows: it sets up its manager but does not send
    // the player on to a menu or level.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Game", "Boot+"}));
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Game");
    EXPECT_NE(LevelFileManager::Instance(), nullptr);
}

// A damaged scene asset loads as an incomplete scene; it never throws out of the frame loop.
TEST(SceneAssets, MalformedSceneFilesLoadEmptyWithoutThrowing) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("vantoro-scenes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(root / "Scenes");
    // All three are valid JSON of the wrong shape: a list, a bare string, and "objects" holding an
    // object where the last file's name says a list belongs.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"List", "[1, 2]"}, {"Text", "\"objects\""}, {"ObjectsNotList", R"({"objects": {"name": "A"}})"}};
    // The stream is a temporary, so each file is flushed and closed before the next one is
    // written.
    for (const auto& [name, text] : files) std::ofstream(root / "Scenes" / (name + ".json")) << text;
    const std::vector<std::string> oldRoots = Engine::AssetStore::roots();
    Engine::AssetStore::SetRoots({root.string()});
    {
        // The inner block ends the engine's life before the old asset roots return and the folder
        // is deleted.
        Engine::Engine engine;
        for (const auto& [name, text] : files) {
            Startup::RegisterScene(engine, name);
            engine.scenes().LoadScene(name);
            EXPECT_NO_THROW(engine.Tick(FRAME)) << name;
            ASSERT_NE(engine.scenes().activeScene(), nullptr);
            EXPECT_EQ(engine.scenes().activeScene()->name(), name);
            EXPECT_TRUE(engine.scenes().activeScene()->rootObjects().empty()) << name;
        }
    }
    Engine::AssetStore::SetRoots(oldRoots);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Vantoro::Core
