#pragma once
// A test of the game on screen: the engine with a real OpenGL renderer on SDL's offscreen driver,
// every game component and scene registered, and pictures taken of the frames it draws. Skips
// where no OpenGL 3.3 context can be had.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "core/core_components.h"
#include "core/scene_to_scene.h"
#include "core/startup.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/component_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/engine.h"

namespace Vantoro::Testing {

// The largest difference of the three colour channels.
inline float ColourDifference(Engine::Vec4 a, Engine::Vec4 b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

class GameScreenshotTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine::Engine> engine;
    Engine::Renderer* renderer = nullptr;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine = std::make_unique<Engine::Engine>(Engine::EngineConfig{false, 1});
        auto window = Engine::Window::Create(*engine, Engine::WindowSettings{"game test", 1280, 720, false, false, false, true});
        if (!window) GTEST_SKIP() << "no OpenGL context on SDL's offscreen driver (needs EGL, e.g. Mesa llvmpipe)";
        auto& created = engine->AddSubsystem(std::move(window));
        engine->AddSubsystem(std::make_unique<Engine::AssetSystem>());
        engine->AddSubsystem(std::make_unique<Engine::PhysicsWorld>(*engine));
        auto gl = Engine::Renderer::CreateOpenGl(*engine, created);
        if (!gl) GTEST_SKIP() << "the context is not OpenGL 3.3 core";
        renderer = &engine->AddSubsystem(std::move(gl));
        Core::RegisterGameComponents(Engine::ComponentRegistry::Global());
        Core::Startup::RegisterScenes(*engine);
        Core::Startup::RegisterScene(*engine, "Catalogue");
        Core::Startup::CreatePersistentRoot(*engine);
    }
    void TearDown() override {
        engine.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Core::SceneToScene::fileNameToLoad.clear();
        Core::SceneToScene::loadFromFullPath = false;
    }

    // The next frame, as a picture written to the temporary folder under `name` and read back.
    std::shared_ptr<Engine::Texture> Capture(const std::string& name) {
        const std::string path = (std::filesystem::temp_directory_path() / (name + ".png")).string();
        renderer->RequestScreenshot(path, engine->time().frameCount());
        engine->Tick(1.0f / 30.0f);
        return Engine::Texture::FromPngFile(path);
    }
    // A point of the world as it shows in the picture (top-left origin).
    Engine::Vec4 PixelOf(const Engine::Texture& shot, Engine::Vec3 world) {
        const Engine::Vec3 v = Engine::Camera::Main(*engine)->WorldToViewportPoint(world);
        return shot.PixelAt(static_cast<int>(v.x * shot.width()), static_cast<int>((1.0f - v.y) * shot.height()));
    }
};

}  // namespace Vantoro::Testing
