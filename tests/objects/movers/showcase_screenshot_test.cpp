// The showcase levels mid-action, rendered through OpenGL on SDL's offscreen driver: the lift's
// deck is drawn where the physics has carried it, and the drawbridge lies across its gap.
#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/game_screenshot_test.h"

#include "bike/camera_follow.h"
#include "core/core_components.h"
#include "core/level.h"
#include "core/scene_to_scene.h"
#include "core/session/in_game_controller.h"
#include "core/startup.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/component_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/engine.h"
#include "objects/toggles/toggle_script.h"

namespace Vantoro::Objects {
namespace {

class ShowcaseScreenshot : public Testing::GameScreenshotTest {
protected:
    // Opens the showcase level in a side view of the whole level, and starts the run.
    void Open(const std::string& name) {
        Core::SceneToScene::fileNameToLoad = std::string(VANTORO_SHOWCASE_LEVELS_DIR) + "/" + name + ".lvl";
        Core::SceneToScene::loadFromFullPath = true;
        engine->scenes().LoadScene(Core::Startup::GAME_SCENE);
        Seconds(1.0f / 30.0f);
        ASSERT_NE(Core::Level::Instance(), nullptr);
        Core::Level::Instance()->frameCameraOnBuild = true;
        if (auto* follow = Gameplay::Bike::CameraFollow::Instance()) follow->SetEnabled(false);
        for (int i = 0; i < 20 && !(Core::InGameController::Instance() && Core::InGameController::Instance()->isReady); ++i)
            Seconds(1.0f / 30.0f);
        ASSERT_TRUE(Core::InGameController::Instance() && Core::InGameController::Instance()->isReady);
        Seconds(0.2f);
        Core::InGameController::Instance()->Boost();  // unfreezes without driving the bike
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 30.0f + 0.5f); ++i) engine->Tick(1.0f / 30.0f);
    }
    Engine::SceneObject* Find(const std::string& name, int nth = 0) {
        for (auto* child : Core::Level::Instance()->levelObjectsHolder->transform().children())
            if (child->sceneObject().name() == name && nth-- == 0) return &child->sceneObject();
        return nullptr;
    }
};

// The deck's face is drawn where the deck now is, and its old place shows what lies behind.
TEST_F(ShowcaseScreenshot, TheLiftRisesWithItsDeckOnceTheToggleFires) {
    Open("lift_to_ledge");
    Engine::SceneObject* deck = Find("Plank");
    Engine::SceneObject* toggle = Find("Toggle");
    ASSERT_TRUE(deck && toggle);
    const Engine::Vec3 face(0.6f, 0.1f, 0.0f);
    const Engine::Vec3 bottom = deck->transform().position() + face;
    const auto before = Capture("vantoro-lift-before");
    ASSERT_NE(before, nullptr);
    const Engine::Vec4 deckColor = PixelOf(*before, bottom);

    toggle->GetComponent<ToggleScript>()->Activate();
    Seconds(3.2f);  // the lifts wait 2 s, then climb at 1.5 m/s
    const Engine::Vec3 now = deck->transform().position();
    ASSERT_GT(now.y, 0.8f) << "the deck is on its way up";
    ASSERT_LT(now.y, 2.6f) << "and not yet at the top";
    const auto rising = Capture("vantoro-lift-rising");
    ASSERT_NE(rising, nullptr);
    EXPECT_LT(Testing::ColourDifference(PixelOf(*rising, now + face), deckColor), 0.08f);
    EXPECT_GT(Testing::ColourDifference(PixelOf(*rising, bottom), deckColor), 0.08f);
}

TEST_F(ShowcaseScreenshot, TheDrawbridgeSwingsDownAcrossItsGap) {
    Open("rotating_bridge");
    Engine::SceneObject* deck = Find("Plank");
    ASSERT_NE(deck, nullptr);
    // Standing on end: its face high above the gap's near edge.
    const Engine::Vec3 high(0.6f, 3.0f, 12.3f);
    const Engine::Vec3 across(0.6f, -0.1f, 14.5f);
    const auto up = Capture("vantoro-bridge-up");
    ASSERT_NE(up, nullptr);
    const Engine::Vec4 deckColor = PixelOf(*up, high);
    const Engine::Vec4 gapColor = PixelOf(*up, across);
    EXPECT_GT(Testing::ColourDifference(deckColor, gapColor), 0.08f);

    Seconds(3.0f);
    const auto down = Capture("vantoro-bridge-down");
    ASSERT_NE(down, nullptr);
    EXPECT_LT(Testing::ColourDifference(PixelOf(*down, across), deckColor), 0.08f) << "the deck now spans the gap";
    EXPECT_GT(Testing::ColourDifference(PixelOf(*down, high), deckColor), 0.08f) << "and no longer stands up";
}

}  // namespace
}  // namespace Vantoro::Objects
