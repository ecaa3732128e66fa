/*
 * Boots the game's own components and scenes in an engine without a window, so that tests can
 * inspect a level after a real build. The constructor prepares subsystems and scenes, Open hands
 * the file over through the static fields of SceneToScene and ticks until the build is done, and
 * Frames moves time on from there. Error lines from the global log gather in the host, which is
 * why the destructor undoes both the observer and the static fields.
 */
#pragma once
// The real "Game" scene, headless, building a level file handed over as a full path.
#include <filesystem>
#include <string>
#include <vector>

#include "core/core_components.h"
#include "core/level.h"
#include "core/scene_to_scene.h"
#include "core/startup.h"
#include "engine/assets/asset_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/assets/component_registry.h"
#include "engine/scene/engine.h"

namespace Vantoro::Core::Testing {

inline const std::string DEFAULT_LEVEL_FILE = std::string(VANTORO_TEST_GENERATED_ASSETS_DIR) + "/Levels/Def/default.lvl";

class LevelHostScene {
public:
    LevelHostScene() {
        engine.AddSubsystem(std::make_unique<Engine::AssetSystem>());
        engine.AddSubsystem(std::make_unique<Engine::PhysicsWorld>(engine));
        RegisterGameComponents(Engine::ComponentRegistry::Global());
        Startup::RegisterScenes(engine);
        Startup::CreatePersistentRoot(engine);
        Engine::Log::SetObserver(&LevelHostScene::Observe, this);
    }
    ~LevelHostScene() {
        // The log keeps a raw pointer to this host, so a line logged later would otherwise write
        // into a destroyed vector.
        Engine::Log::SetObserver(nullptr, nullptr);
        SceneToScene::fileNameToLoad.clear();
        SceneToScene::loadFromFullPath = false;
    }

    // Opens "Game" on `file` and runs frames until the host reports the build complete.
    Level& Open(const std::string& file) {
        SceneToScene::fileNameToLoad = file;
        SceneToScene::loadFromFullPath = true;
        engine.scenes().LoadScene(Startup::GAME_SCENE);
        // The wait ends after 30 frames even without a finished build, so tests check
        // creationComplete themselves.
        for (int i = 0; i < 30 && !(Level::Instance() && Level::Instance()->creationComplete); ++i) Frames(1);
        return *Level::Instance();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 30.0f);
    }
    bool Logged(const std::string& part) const {
        for (const auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> errors;
    Engine::Engine engine{Engine::EngineConfig{true}};

private:
    static void Observe(Engine::LogLevel level, std::string_view line, void* self) {
        if (level == Engine::LogLevel::Error) static_cast<LevelHostScene*>(self)->errors.emplace_back(line);
    }
};

}  // namespace Vantoro::Core::Testing
