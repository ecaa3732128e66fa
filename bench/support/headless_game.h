#pragma once
// The "Game" scene, headless, opened on no level so that its host has built once and the
// catalogue is loaded: where the benchmarks that build or run levels start from.
#include <memory>

#include "core/core_components.h"
#include "core/level.h"
#include "core/scene_to_scene.h"
#include "core/startup.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/component_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"

namespace Vantoro::Bench {

class HeadlessGame {
public:
    static constexpr float FRAME_TIME = 1.0f / 30.0f;

    HeadlessGame() {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
        engine.AddSubsystem(std::make_unique<Engine::AssetSystem>());
        engine.AddSubsystem(std::make_unique<Engine::PhysicsWorld>(engine));
        Core::RegisterGameComponents(Engine::ComponentRegistry::Global());
        Core::Startup::RegisterScenes(engine);
        Core::Startup::CreatePersistentRoot(engine);
        Core::SceneToScene::fileNameToLoad.clear();
        engine.scenes().LoadScene(Core::Startup::GAME_SCENE);
        for (int i = 0; i < 10 && !(Core::Level::Instance() && Core::Level::Instance()->creationComplete); ++i)
            engine.Tick(FRAME_TIME);
    }

    Engine::Engine engine{Engine::EngineConfig{true}};
};

}  // namespace Vantoro::Bench
