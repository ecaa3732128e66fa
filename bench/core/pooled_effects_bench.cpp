// A scripted run of the "Game" scene in which 50 star bursts fire, one every other frame: what the
// slowest frame costs and how many heap allocations each effect makes once the pools are warm.
// The same run with every burst made from its template instead shows the spike the pools avoid.
// Allocations are counted by this binary's own operator new.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "core/core_components.h"
#include "core/level.h"
#include "core/pools/destroy_in_time.h"
#include "core/pools/pools.h"
#include "core/scene_to_scene.h"
#include "core/startup.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template_library.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "support/headless_game.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// GCC takes the free() below for a mismatch with new; here new is malloc, so they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {
using namespace Vantoro;

constexpr int EFFECTS = 50;
constexpr int FRAMES_BETWEEN = 2;
// Frames after the last burst, so every effect has switched itself off before the next run.
constexpr int SETTLE_FRAMES = 45;
constexpr float FRAME = 1.0f / 30.0f;
constexpr const char* BURST_TEMPLATE = "Objects/StarBurst";

using GameScene = Bench::HeadlessGame;

struct RunFigures {
    double worstFrameSeconds = 0.0;
    double totalSeconds = 0.0;
    long long allocations = 0;
    int fired = 0;
};

// One scripted run: a burst every FRAMES_BETWEEN frames along the track, then frames to settle.
template <typename Fire>
RunFigures ScriptedRun(GameScene& scene, Fire fire) {
    RunFigures figures;
    const long long before = g_allocations.load();
    const int frames = EFFECTS * FRAMES_BETWEEN + SETTLE_FRAMES;
    for (int frame = 0; frame < frames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        if (frame % FRAMES_BETWEEN == 0 && figures.fired < EFFECTS) {
            if (fire(Engine::Vec3(0.0f, 1.0f, static_cast<float>(figures.fired)))) ++figures.fired;
        }
        scene.engine.Tick(FRAME);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        figures.worstFrameSeconds = std::max(figures.worstFrameSeconds, seconds);
        figures.totalSeconds += seconds;
    }
    figures.allocations = g_allocations.load() - before;
    return figures;
}

// Counters: the slowest frame of any measured run; the heap allocations made while firing one
// effect; and all the allocations of a run beyond those of the same run with nothing fired, per
// effect (the effect's frames included).
template <typename Fire>
void RunAndReport(benchmark::State& state, GameScene& scene, Fire fire) {
    ScriptedRun(scene, fire);  // warm-up: the pools grow to what the script needs at once
    const long long quietRun = ScriptedRun(scene, [](Engine::Vec3) { return false; }).allocations;
    long long firing = 0;
    auto counted = [&](Engine::Vec3 at) {
        const long long before = g_allocations.load();
        const bool fired = fire(at);
        firing += g_allocations.load() - before;
        return fired;
    };
    double worst = 0.0;
    long long allocations = 0, fired = 0;
    for (auto _ : state) {
        const RunFigures run = ScriptedRun(scene, counted);
        state.SetIterationTime(run.totalSeconds);
        worst = std::max(worst, run.worstFrameSeconds);
        allocations += run.allocations - quietRun;
        fired += run.fired;
    }
    if (fired != static_cast<long long>(state.iterations()) * EFFECTS) state.SkipWithError("not every effect fired");
    const double effects = static_cast<double>(std::max(1LL, fired));
    state.counters["worst_frame_ms"] = worst * 1e3;
    state.counters["allocs_firing"] = static_cast<double>(firing) / effects;
    state.counters["allocs_per_effect"] = static_cast<double>(allocations) / effects;
}

void BM_FiftyPooledBursts(benchmark::State& state) {
    GameScene scene;
    auto* pools = Core::Pools::instance();
    if (!pools) {
        state.SkipWithError("the Game scene has no pools");
        return;
    }
    RunAndReport(state, scene, [pools](Engine::Vec3 at) {
        return pools->GetAndActivate(Core::PoolableId::StarBurst, at) != nullptr;
    });
}
BENCHMARK(BM_FiftyPooledBursts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The same bursts made from the template each time and destroyed when done.
void BM_FiftyInstantiatedBursts(benchmark::State& state) {
    GameScene scene;
    RunAndReport(state, scene, [&scene](Engine::Vec3 at) {
        auto* copy = Engine::TemplateLibrary::Global().Instantiate(scene.engine, BURST_TEMPLATE, at, Engine::QUAT_IDENTITY);
        // Gone just before the template's own switch-off would park it.
        if (copy) copy->AddComponent<Core::DestroyInTime>()->time = 0.9f;
        return copy != nullptr;
    });
}
BENCHMARK(BM_FiftyInstantiatedBursts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
