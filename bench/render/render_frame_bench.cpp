// Time of one rendered frame in steady state: 500 lit meshes plus 200 interface quads, on the null
// backend (CPU time) and on OpenGL through SDL's offscreen driver (wall time, as the GPU's work
// runs on the driver's threads and the frame waits for it).
#include <benchmark/benchmark.h>

#include "frame_bench_setup.h"

#include "engine/render/renderer.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

constexpr int WIDGET_QUADS = 200;

void FillWidgets(Renderer& renderer) {
    for (int i = 0; i < WIDGET_QUADS; ++i)
        renderer.uiDrawList().AddRect({static_cast<float>(i % 20) * 60.0f, static_cast<float>(i / 20) * 60.0f, 50.0f, 50.0f},
                                      {0.2f, 0.6f, 0.9f, 0.8f});
}

void RunFrames(benchmark::State& state, Engine& engine, Renderer& renderer) {
    Bench::BuildMeshScene(engine);
    FillWidgets(renderer);
    Bench::WarmUp(engine);
    for (auto _ : state) {
        FillWidgets(renderer);
        engine.Tick(1.0f / 30.0f);
    }
    state.counters["items"] = static_cast<double>(renderer.stats().itemsDrawn);
}

void BM_FrameNullBackend(benchmark::State& state) {
    Engine engine{EngineConfig{true, 1}};
    Renderer& renderer = engine.AddSubsystem(Renderer::CreateNull(engine));
    RunFrames(state, engine, renderer);
}
BENCHMARK(BM_FrameNullBackend)->Unit(benchmark::kMillisecond);

void BM_FrameOpenGlOffscreen(benchmark::State& state) {
    Engine engine{EngineConfig{false, 1}};
    if (Renderer* renderer = Bench::AddOffscreenOpenGl(engine, state)) RunFrames(state, engine, *renderer);
}
BENCHMARK(BM_FrameOpenGlOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Vantoro::Engine
