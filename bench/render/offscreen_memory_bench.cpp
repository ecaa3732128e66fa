// Resident memory of the process over 10,000 frames of the render test scene (lit meshes and an
// interface panel) on OpenGL through SDL's offscreen driver, where nothing but the renderer's own
// frame fences keeps the CPU from queueing frames without end. One iteration; read the counters:
//   build/bench/render/bench_render --benchmark_filter=OffscreenMemory
#include <benchmark/benchmark.h>

#include <fstream>

#include "shipped_scene_setup.h"

namespace Vantoro::Engine {
namespace {

constexpr int FRAMES = 10'000;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    double sizePages = 0.0, residentPages = 0.0;
    statm >> sizePages >> residentPages;
    return residentPages * 4096.0 / (1024.0 * 1024.0);
}

void BM_OffscreenMemoryOver10000Frames(benchmark::State& state) {
    auto engine = Bench::LoadShippedScene("RenderTest", state);
    if (!engine) return;
    const double before = ResidentMegabytes();
    for (auto _ : state)
        for (int i = 0; i < FRAMES; ++i) engine->Tick(1.0f / 30.0f);
    const double after = ResidentMegabytes();
    state.counters["rss_after_warm_up_MB"] = before;
    state.counters["rss_after_10000_frames_MB"] = after;
    state.counters["growth_per_frame_KB"] = (after - before) * 1024.0 / FRAMES;
}
BENCHMARK(BM_OffscreenMemoryOver10000Frames)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace Vantoro::Engine
