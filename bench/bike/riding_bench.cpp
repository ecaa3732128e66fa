// Headless riding speed: simulated seconds per wall-clock second of a bike with its rider
// crossing a track with 150 loose level objects, throttle and leans scripted; a crash is retried.
#include <benchmark/benchmark.h>

#include <memory>

#include "bike/track/riding_rig.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Bike {
namespace {

constexpr int FRAMES_PER_ITERATION = 30;
constexpr int RETRY_FRAMES = 30;

void AddLevelObjects(RidingRig& rig, int count) {
    // Crates and planks spread along the track, half of them resting where the bike rides through.
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject& object = rig.engine().CreateObject("LevelObject");
        const float z = 6.0f + 1.6f * static_cast<float>(i);
        object.transform().SetPosition(Engine::Vec3(i % 2 ? 0.0f : 1.2f, 0.25f, z));
        object.AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vec3(0.5f, 0.5f, 0.5f));
        object.AddComponent<Engine::Rigidbody>()->SetMass(0.5f);
    }
}

void BM_HeadlessRiding(benchmark::State& state) {
    RidingRig rig;
    rig.track().Flat(-10.0f, 400.0f);
    // The argument is the number of level objects: 0 shows what the bike and rider cost alone.
    AddLevelObjects(rig, static_cast<int>(state.range(0)));
    rig.SpawnBike("Bikes/DirtBike");
    rig.Seconds(1.0f);
    int frame = 0;
    int lying = 0;
    for (auto _ : state) {
        for (int i = 0; i < FRAMES_PER_ITERATION; ++i, ++frame) {
            const int phase = (frame / 45) % 4;
            rig.Drive(phase != 3 ? 1 : 0, phase == 3 ? 1 : 0, phase == 1 ? 1 : 0, phase == 2 ? 1 : 0);
            rig.Frames(1);
            // A crash is retried after a second, as a player would: the figure is of riding.
            if (rig.crashed() && ++lying >= RETRY_FRAMES) {
                rig.Retry();
                lying = 0;
            }
        }
    }
    const double simulated = static_cast<double>(state.iterations()) * FRAMES_PER_ITERATION * RidingRig::FRAME_TIME;
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["crashes"] = rig.crashes();
}
BENCHMARK(BM_HeadlessRiding)->Arg(150)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace Vantoro::Gameplay::Bike
