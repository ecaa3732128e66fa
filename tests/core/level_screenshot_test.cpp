// The default level in each location and the catalogue sheet, rendered through OpenGL on SDL's
// offscreen driver and checked by their pixels.
#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/game_screenshot_test.h"

#include "bike/camera_follow.h"
#include "core/session/in_game_controller.h"

#include "core/catalogue_sheet.h"
#include "core/hud/in_game_ui.h"
#include "core/core_components.h"
#include "core/level.h"
#include "core/scene_to_scene.h"
#include "core/startup.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/component_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/scene/engine.h"
#include "level/level_file_operations.h"
#include "objects/location_scenery.h"

namespace Vantoro::Core {
namespace {
namespace Record = ::Vantoro::Level;

using LevelScreenshot = Testing::GameScreenshotTest;

// Each location puts its own sky behind the level, and the track itself reads against it.
TEST_F(LevelScreenshot, TheDefaultLevelShowsInEveryLocation) {
    auto record = Record::LevelFileOperations("").LoadFullPathLevel(std::string(VANTORO_TEST_GENERATED_ASSETS_DIR) +
                                                                     "/Levels/Def/default.lvl");
    ASSERT_TRUE(record.has_value());
    std::vector<Engine::Vec4> skies;
    for (auto location : {Record::LevelLocation::Desert, Record::LevelLocation::Arctic, Record::LevelLocation::Forest}) {
        SCOPED_TRACE(static_cast<int>(location));
        record->levelLocation = location;
        const auto file = std::filesystem::temp_directory_path() / ("vantoro-shot-" + std::to_string(static_cast<int>(location)) + ".lvl");
        ASSERT_TRUE(Record::LevelFileOperations("").SaveLevel(*record, "", file.string(), true));
        SceneToScene::fileNameToLoad = file.string();
        SceneToScene::loadFromFullPath = true;
        engine->scenes().LoadScene(Startup::GAME_SCENE);
        engine->Tick(1.0f / 30.0f);  // the load itself happens at the end of this frame
        // The whole level in one side view rather than the follow camera's close look at the bike.
        ASSERT_NE(Level::Instance(), nullptr);
        Level::Instance()->frameCameraOnBuild = true;
        if (auto* follow = Gameplay::Bike::CameraFollow::Instance()) follow->SetEnabled(false);
        auto built = [] {
            return Level::Instance()->creationComplete || (InGameController::Instance() && InGameController::Instance()->isReady);
        };
        for (int i = 0; i < 10 && !built(); ++i) engine->Tick(1.0f / 30.0f);
        ASSERT_NE(Level::Instance(), nullptr);
        ASSERT_TRUE(Level::Instance()->locationObject);
        const auto* scenery = Level::Instance()->locationObject->GetComponent<Objects::LocationScenery>();
        ASSERT_NE(scenery, nullptr);
        const auto shot = Capture("vantoro-level-" + std::to_string(static_cast<int>(location)));
        ASSERT_NE(shot, nullptr);

        const Engine::Vec4 sky = shot->PixelAt(shot->width() / 2, 2);
        EXPECT_LT(Testing::ColourDifference(sky, scenery->skyTopColor), 0.12f);
        skies.push_back(sky);
        // The first platform's front face, under the start, is lit sand, not sky.
        const Engine::Vec4 platform = PixelOf(*shot, {1.6f, -0.5f, 0.0f});
        EXPECT_GT(Testing::ColourDifference(platform, sky), 0.2f);
        EXPECT_GT(platform.r, platform.b);
        // The finish banner stands out against what is behind it.
        const Engine::Vec3 finish = Level::Instance()->finish->transform().position();
        EXPECT_GT(Testing::ColourDifference(PixelOf(*shot, finish + Engine::Vec3(0.2f, 3.2f, 0.0f)), PixelOf(*shot, finish + Engine::Vec3(0.2f, 4.5f, 0.0f))), 0.12f);
    }
    EXPECT_GT(Testing::ColourDifference(skies[0], skies[1]) + Testing::ColourDifference(skies[1], skies[2]), 0.02f);
}

// Every cell of the sheet shows its piece: a fair share of its picture differs from its plate.
TEST_F(LevelScreenshot, EveryCellOfTheCatalogueSheetShowsItsPiece) {
    engine->scenes().LoadScene("Catalogue");
    engine->Tick(1.0f / 30.0f);
    engine->Tick(1.0f / 30.0f);
    auto* sheet = engine->FindObjectOfType<CatalogueSheet>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_GE(sheet->cells().size(), 25u);
    const auto shot = Capture("vantoro-catalogue-sheet");
    ASSERT_NE(shot, nullptr);
    for (const auto& cell : sheet->cells()) {
        SCOPED_TRACE(cell.key);
        const int x0 = static_cast<int>(cell.viewportMin.x * shot->width()), x1 = static_cast<int>(cell.viewportMax.x * shot->width());
        const int y0 = static_cast<int>((1.0f - cell.viewportMax.y) * shot->height());
        const int y1 = static_cast<int>((1.0f - cell.viewportMin.y) * shot->height());
        ASSERT_LT(x0, x1);
        ASSERT_LT(y0, y1);
        const Engine::Vec4 plate = shot->PixelAt(x0 + 1, y0 + 1);
        EXPECT_LT(Testing::ColourDifference(plate, sheet->plateColor), 0.05f);
        int differing = 0, total = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2, ++total)
                if (Testing::ColourDifference(shot->PixelAt(x, y), plate) > 0.1f) ++differing;
        EXPECT_GT(differing, total / 100) << differing << " of " << total;
    }
}

// The riding screen mid-run and the pause panel, for either hand: the throttle sits under the
// chosen thumb, the timer shows its digits, and the pause panel covers the middle of the screen.
class RidingScreenshot : public LevelScreenshot {
protected:
    void TearDown() override {
        LevelScreenshot::TearDown();
        Engine::Prefs::SetInstance(nullptr);
    }
    void Ride(int hand) {
        Engine::Prefs::SetInstance(&prefs);
        prefs.SetInt(InGameUI::HAND_PREF, hand);
        SceneToScene::fileNameToLoad = std::string(VANTORO_TEST_GENERATED_ASSETS_DIR) + "/Levels/Def/default.lvl";
        SceneToScene::loadFromFullPath = true;
        engine->scenes().LoadScene(Startup::GAME_SCENE);
        // The scene is swapped at the end of the first frame; the new session gets ready after it.
        engine->Tick(1.0f / 30.0f);
        auto ready = [] { return InGameController::Instance() && InGameController::Instance()->isReady; };
        for (int i = 0; i < 30 && !ready(); ++i) engine->Tick(1.0f / 30.0f);
        ASSERT_TRUE(ready());
        InGameController::Instance()->Accelerate();
        for (int i = 0; i < 40; ++i) engine->Tick(1.0f / 30.0f);
    }
    InGameUI& Screen() { return *InGameController::Instance()->inGameUI; }
    Engine::Rect BoundsOf(const std::string& path) {
        auto* t = Screen().transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        auto* rect = t ? t->sceneObject().GetComponent<Engine::RectTransform>() : nullptr;
        return rect ? rect->ScreenBounds() : Engine::Rect{};
    }
    // A point of the screen (bottom-left origin, as the interface measures) in the picture.
    static Engine::Vec4 At(const Engine::Texture& shot, Engine::Vec2 screen) {
        return shot.PixelAt(static_cast<int>(screen.x), shot.height() - 1 - static_cast<int>(screen.y));
    }
    // The share of a rectangle's pixels that are near white (text on a panel).
    static float WhiteShare(const Engine::Texture& shot, const Engine::Rect& r) {
        int white = 0, total = 0;
        for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max().y); y += 2)
            for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max().x); x += 2, ++total) {
                const Engine::Vec4 p = At(shot, {static_cast<float>(x), static_cast<float>(y)});
                if (p.r > 0.85f && p.g > 0.85f && p.b > 0.85f) ++white;
            }
        return total ? static_cast<float>(white) / static_cast<float>(total) : 0.0f;
    }
    static bool Orange(Engine::Vec4 p) { return p.r > 0.75f && p.g > 0.35f && p.g < 0.75f && p.b < 0.4f; }

    Engine::Prefs prefs;
};

TEST_F(RidingScreenshot, ButtonsTimerAndPausePanelForEitherHand) {
    for (int hand : {0, 1}) {
        const char* layout = hand == 0 ? "ControlButtons/RightHanded/" : "ControlButtons/LeftHanded/";
        SCOPED_TRACE(layout);
        Ride(hand);
        if (HasFatalFailure()) return;
        const auto shot = Capture(std::string("vantoro-riding-") + (hand == 0 ? "right" : "left"));
        ASSERT_NE(shot, nullptr);
        const Engine::Rect throttle = BoundsOf(std::string(layout) + "Accelerate");
        ASSERT_GT(throttle.width(), 40.0f);
        // The throttle's orange face, left of its glyph, under the chosen thumb.
        EXPECT_TRUE(Orange(At(*shot, throttle.center() - Engine::Vec2(throttle.width() * 0.3f, 0.0f))));
        EXPECT_EQ(throttle.center().x > shot->width() / 2.0f, hand == 0);
        // The lean buttons sit on the other side, darker than the throttle.
        const Engine::Rect lean = BoundsOf(std::string(layout) + "LeanBack");
        EXPECT_EQ(lean.center().x < shot->width() / 2.0f, hand == 0);
        EXPECT_FALSE(Orange(At(*shot, lean.center() - Engine::Vec2(lean.width() * 0.3f, 0.0f))));
        // The timer's digits on its panel.
        const Engine::Rect timer = BoundsOf("Timer");
        EXPECT_GT(WhiteShare(*shot, timer), 0.04f);
        EXPECT_LT(WhiteShare(*shot, timer), 0.6f);

        InGameController::Instance()->Pause();
        for (int i = 0; i < 30; ++i) engine->Tick(1.0f / 30.0f);
        const auto paused = Capture(std::string("vantoro-pause-") + (hand == 0 ? "right" : "left"));
        ASSERT_NE(paused, nullptr);
        const Engine::Rect panel = BoundsOf("Pause");
        ASSERT_GT(panel.width(), 100.0f);
        EXPECT_GT(panel.min.x, -1.0f) << "the panel has arrived on screen";
        EXPECT_LT(panel.max().x, paused->width() + 1.0f);
        EXPECT_GT(WhiteShare(*paused, panel), 0.005f) << "the panel's title and hint";
        const Engine::Rect retry = BoundsOf("Footer/RetryButton");
        ASSERT_GT(retry.width(), 20.0f);
        EXPECT_GT(Testing::ColourDifference(At(*paused, retry.center() + Engine::Vec2(0.0f, retry.height() * 0.3f)),
                             At(*shot, retry.center() + Engine::Vec2(0.0f, retry.height() * 0.3f))), 0.05f)
            << "the footer's retry button shows over the paused run";
    }
}

}  // namespace
}  // namespace Vantoro::Core
