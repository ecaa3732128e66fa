/*
 * Runs the save manager as a component in a headless engine and checks how it reaches the player.
 * Adding the component loads the save at once, while the popup, the failure notice and the removal
 * of a surplus manager are checked after a tick. Panels are looked up by object name, read through
 * TextsUnder and dismissed by invoking their button. The store, the data directory and the asset
 * roots are global settings, so they must be in place before a manager is created.
 */
#include "save/save_game_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/asset_store.h"
#include "engine/platform/platform_paths.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "save/legacy_popup_ui.h"
#include "save/save_failure_notice_ui.h"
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
    // The global pointer refers to a member of this fixture, so it is cleared before that member
    // is destroyed.
    void TearDown() override { Engine::Prefs::SetInstance(nullptr); }

    Testing::TempDataDir dir;
    Engine::Prefs prefs;
    // Must stay the last member: members are destroyed in reverse order, so the engine and its
    // components go while prefs and dir still exist.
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

    // A second manager must not load or take over the instance. Its object is gone after the next
    // tick, so the check for it has to follow the Tick call.
    auto* second = engine.CreateObject("SaveGame again").AddComponent<SaveGameManager>();
    EXPECT_FALSE(second->ready());
    engine.Tick(1.0f / 30.0f);
    EXPECT_EQ(SaveGameManager::Instance(), manager);
    EXPECT_EQ(engine.FindObject("SaveGame again"), nullptr);
}

// The text of every label under `object`, in tree order, each followed by '|'.
std::string TextsUnder(const Engine::SceneObject& object) {
    std::vector<Engine::Text*> labels;
    object.GetComponentsInChildren(labels, true);
    std::string texts;
    // The separator keeps a search from matching text that merely runs across two neighbouring
    // labels.
    for (const auto* text : labels) texts += text->text() + "|";
    return texts;
}

TEST_F(SaveGameManagerTest, EarliestProgressIsReportedOnceInAPopupThatOkHides) {
    // These keys have to be set before the component is added, because loading happens during
    // AddComponent.
    prefs.SetInt("StarsScore", 12);
    prefs.SetInt("Bike2Lock", 1);
    prefs.SetInt("Helmet7Lock", 1);
    engine.CreateObject("SaveGame").AddComponent<SaveGameManager>();
    engine.Tick(1.0f / 30.0f);
    Engine::SceneObject* popup = engine.FindObject("LegacyPopup");
    ASSERT_NE(popup, nullptr);
    // Each listed item is followed by a comma and a space, even the last, so one bike gives "2, "
    // and no helmets leave the list blank. Helmet 7 is not counted.
    const std::string report = "legacy is active: True\nstars: 12\nbikes. len: 1\nitems: 2, \nhelmets. len: 0\nitems: \n";
    EXPECT_EQ(LegacyPopupUI::ReportText(SaveGameManager::Instance()->game().legacy()), report);
    EXPECT_NE(TextsUnder(*popup).find(report), std::string::npos) << TextsUnder(*popup);
    auto* ok = popup->GetComponentInChildren<Engine::Button>();
    ASSERT_NE(ok, nullptr);
    // OK hides the popup without destroying it, so the pointer can still be asked for its state.
    ok->onClick().Invoke();
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(SaveGameManagerTest, NoPopupWithoutEarliestProgress) {
    engine.CreateObject("SaveGame").AddComponent<SaveGameManager>();
    engine.Tick(1.0f / 30.0f);
    EXPECT_EQ(engine.FindObject("LegacyPopup"), nullptr);
}

TEST_F(SaveGameManagerTest, AFailedWriteIsShownToThePlayerOnce) {
    // A store with a file behind it is needed, because the write has to fail. It must replace the
    // in-memory one before the manager is created.
    Engine::Prefs stored(dir.File("prefs.json"));
    Engine::Prefs::SetInstance(&stored);
    auto* manager = engine.CreateObject("SaveGame").AddComponent<SaveGameManager>();
    engine.Tick(1.0f / 30.0f);
    auto* notice = manager->sceneObject().GetComponent<SaveFailureNoticeUI>();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->shown()) << "every write worked so far";

    // With its directory renamed away, the store cannot write prefs.json. The name is restored
    // before the assertions, so an early exit from the test leaves the directory where its owner
    // expects it.
    std::filesystem::rename(dir.path(), dir.path() + "-gone");
    // Two failures before a single tick, which must still lead to one notice.
    manager->game().SaveSaveGameData();
    manager->game().SaveSaveGameData();
    engine.Tick(1.0f / 30.0f);
    std::filesystem::rename(dir.path() + "-gone", dir.path());
    EXPECT_TRUE(notice->shown());
    Engine::SceneObject* panel = engine.FindObject("SaveFailureNotice");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(TextsUnder(*panel).find("The game could not write your save:\n" + stored.lastSaveError()), std::string::npos)
        << TextsUnder(*panel);
    panel->GetComponentInChildren<Engine::Button>()->onClick().Invoke();
    EXPECT_FALSE(panel->activeSelf());
    // The directory is back by now, and another save must not bring the dismissed panel up again.
    manager->game().SaveSaveGameData();
    engine.Tick(1.0f / 30.0f);
    EXPECT_FALSE(panel->activeSelf()) << "shown once";
    // stored is a local variable, so the global pointer has to leave it before the test body ends.
    Engine::Prefs::SetInstance(&prefs);
}

}  // namespace
}  // namespace Vantoro::Save
