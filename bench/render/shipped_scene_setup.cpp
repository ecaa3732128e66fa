/*
 * Assembles an engine with assets, physics, tweens, interface events, audio and an offscreen
 * renderer, then loads the named scene into it and hands it over already warmed up.
 */
#include "shipped_scene_setup.h"

#include "frame_bench_setup.h"

#include "core/core_components.h"
#include "core/startup.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tweener.h"
#include "engine/ui/event_system.h"

namespace Vantoro::Engine::Bench {

std::unique_ptr<Engine> LoadShippedScene(const std::string& scene, benchmark::State& state) {
    auto engine = std::make_unique<Engine>(EngineConfig{false, 1});
    engine->AddSubsystem(std::make_unique<AssetSystem>());
    engine->AddSubsystem(std::make_unique<PhysicsWorld>(*engine));
    Tweener::Of(*engine);
    EventSystem::Of(*engine);
    AudioSystem::Install(*engine);
    // The benchmark is already marked as skipped by the call; returning here destroys the partly
    // assembled engine.
    if (!AddOffscreenOpenGl(*engine, state)) return nullptr;
    Core::RegisterGameComponents(ComponentRegistry::Global());
    // Registers the scene under the name that LoadScene is given next.
    Core::Startup::RegisterScene(*engine, scene);
    engine->scenes().LoadScene(scene);
    WarmUp(*engine);
    return engine;
}

}  // namespace Vantoro::Engine::Bench
