// Headless simulation speed: simulated seconds per real second of the whole frame loop (every
// subsystem the game runs, with null rendering and audio) over the engine's test scene plus a
// heap of crates. Measured in steady state: the crates have fallen and settled before the timed
// loop starts, so the figure does not depend on how many iterations the run takes.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/core_components.h"
#include "core/startup.h"
#include "engine/assets/asset_system.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/assets/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/tween/tweener.h"
#include "engine/ui/event_system.h"

namespace Vantoro::Engine {
namespace {

constexpr float FRAME = 1.0f / 30.0f;
constexpr int FRAMES_PER_ITERATION = 30;
// Long enough for the heap to land and every crate to fall asleep.
constexpr int WARM_UP_FRAMES = 600;

std::unique_ptr<Engine> MakeHeadlessGame(int crates) {
    auto engine = std::make_unique<Engine>(EngineConfig{true});
    engine->AddSubsystem(std::make_unique<AssetSystem>());
    engine->AddSubsystem(std::make_unique<PhysicsWorld>(*engine));
    Tweener::Of(*engine);
    EventSystem::Of(*engine);
    AudioSystem::Install(*engine);
    engine->AddSubsystem(Renderer::CreateNull(*engine));
    Core::RegisterGameComponents(ComponentRegistry::Global());
    Core::Startup::RegisterScene(*engine, "RenderTest");
    engine->scenes().LoadScene("RenderTest");
    engine->Tick(FRAME);
    SceneObject& ground = engine->CreateObject("Ground");
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>()->SetSize({4.0f, 1.0f, 60.0f});
    for (int i = 0; i < crates; ++i) {
        SceneObject& crate = engine->CreateObject("Crate");
        crate.transform().SetPosition({0.0f, 1.0f + 1.1f * static_cast<float>(i / 10), -10.0f + 2.0f * (i % 10)});
        crate.AddComponent<BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
        crate.AddComponent<Rigidbody>()->SetMass(1.0f);
    }
    // Also the first frames' one-off work (asset loads, first layouts) stays out of the figure.
    for (int i = 0; i < WARM_UP_FRAMES; ++i) engine->Tick(FRAME);
    return engine;
}

void BM_HeadlessSimulationSpeed(benchmark::State& state) {
    auto engine = MakeHeadlessGame(static_cast<int>(state.range(0)));
    std::size_t awake = 0;
    for (const Rigidbody* body : PhysicsWorld::Of(*engine)->bodies()) awake += body->IsSleeping() ? 0 : 1;
    state.counters["awake_bodies"] = static_cast<double>(awake);
    for (auto _ : state)
        for (int i = 0; i < FRAMES_PER_ITERATION; ++i) engine->Tick(FRAME);
    // A rate counter divides by the measured time: simulated seconds per real second.
    state.counters["simulated_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * FRAMES_PER_ITERATION * FRAME,
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessSimulationSpeed)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Vantoro::Engine
