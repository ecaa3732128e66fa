// Wall time of one 1280x720 frame of the shipped scenes on OpenGL through SDL's offscreen driver,
// GPU work included: each frame waits until the rasterizer has finished it. Run on one core of the
// software rasterizer to see what a machine with no GPU pays:
//   LP_NUM_THREADS=1 taskset -c 0 build/bench/render/bench_render --benchmark_filter=SceneFrame
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "shipped_scene_setup.h"

namespace Vantoro::Engine {
namespace {

void BM_SceneFrameOpenGlOffscreen(benchmark::State& state, const char* scene) {
    auto engine = Bench::LoadShippedScene(scene, state);
    if (!engine) return;
    for (auto _ : state) {
        engine->Tick(1.0f / 30.0f);
        glFinish();
    }
}
BENCHMARK_CAPTURE(BM_SceneFrameOpenGlOffscreen, MainMenu, "MainMenu")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SceneFrameOpenGlOffscreen, RenderTest, "RenderTest")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SceneFrameOpenGlOffscreen, Game, "Game")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Vantoro::Engine
