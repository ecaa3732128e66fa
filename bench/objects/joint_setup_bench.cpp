// Setting up the joints of a level: what "SetupObjects" costs when a retry or a level start makes
// every hinge probe what lies under it, in a level of plain pieces. Each probe first brings moved
// transforms and their bounds into the physics world, which grows with the pieces in the level.
#include <benchmark/benchmark.h>

#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "objects/joints/hinge_object.h"

namespace {
using namespace Vantoro;
using Engine::Vec3;

class JointLevel {
public:
    JointLevel(int pieces, int hinges) {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
        auto* bus = engine.CreateObject("Bus").AddComponent<Core::EventManager>();
        Core::EventManager::SetInstance(bus);
        bus->Init();
        for (int i = 0; i < pieces; ++i) {
            Engine::SceneObject& piece = engine.CreateObject("Ground");
            piece.transform().SetPosition({0.0f, -0.5f, static_cast<float>(i) * 4.0f});
            piece.AddComponent<Engine::BoxCollider>()->SetSize({3.0f, 1.0f, 4.0f});
        }
        for (int i = 0; i < hinges; ++i) {
            const float z = static_cast<float>(i) * 8.0f;
            Engine::SceneObject& plank = engine.CreateObject("Plank");
            plank.transform().SetPosition({0.0f, 3.0f, z + 1.8f});
            plank.AddComponent<Engine::BoxCollider>()->SetSize({1.2f, 0.2f, 4.0f});
            plank.AddComponent<Engine::Rigidbody>()->SetKinematic(true);
            Engine::SceneObject& hinge = engine.CreateObject("Hinge");
            hinge.transform().SetPosition({0.0f, 3.0f, z});
            hinge.AddComponent<Engine::Rigidbody>()->SetKinematic(true);
            hinge.AddComponent<Objects::HingeObject>();
        }
        engine.Tick(1.0f / 30.0f);
    }
    ~JointLevel() { Core::EventManager::SetInstance(nullptr); }

    Engine::Engine engine{Engine::EngineConfig{true}};
    Engine::PhysicsWorld& world = engine.AddSubsystem(std::make_unique<Engine::PhysicsWorld>(engine));
};

void BM_SetupHinges(benchmark::State& state) {
    JointLevel level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        Core::EventManager::Trigger(Core::Events::RESET_OBJECTS);
        Core::EventManager::Trigger(Core::Events::SETUP_OBJECTS);
        // Dropped joints leave at the end of a frame, as in play.
        state.PauseTiming();
        level.engine.Tick(1.0f / 30.0f);
        state.ResumeTiming();
    }
    state.counters["per_hinge_us"] =
        benchmark::Counter(static_cast<double>(state.range(1)) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_SetupHinges)->Args({200, 10})->Args({1000, 10})->Args({1000, 50})->Unit(benchmark::kMicrosecond);

}  // namespace
