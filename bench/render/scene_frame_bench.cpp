// Wall time of one 1280x720 frame of the shipped scenes on OpenGL through SDL's offscreen driver,
// GPU work included: each frame waits until the rasterizer has finished it. Run on one core of the
// software rasterizer to see what a machine with no GPU pays:
//   LP_NUM_THREADS=1 taskset -c 0 build/bench/render/bench_render --benchmark_filter=SceneFrame
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <string>

#include "frame_bench_setup.h"

#include "core/core_components.h"
#include "core/startup.h"
#include "engine/assets/asset_system.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/tween/tweener.h"
#include "engine/ui/event_system.h"

namespace Vantoro::Engine {
namespace {

constexpr float FRAME = 1.0f / 30.0f;
// Fonts bake, shaders compile and the title tweens settle in the first frames: not timed.
constexpr int WARM_UP_FRAMES = 60;

void RunScene(benchmark::State& state, const std::string& scene) {
    Engine engine{EngineConfig{false, 1}};
    engine.AddSubsystem(std::make_unique<AssetSystem>());
    engine.AddSubsystem(std::make_unique<PhysicsWorld>(engine));
    Tweener::Of(engine);
    EventSystem::Of(engine);
    AudioSystem::Install(engine);
    if (!Bench::AddOffscreenOpenGl(engine, state)) return;
    Core::RegisterGameComponents(ComponentRegistry::Global());
    Core::Startup::RegisterScene(engine, scene);
    engine.scenes().LoadScene(scene);
    for (int i = 0; i < WARM_UP_FRAMES; ++i) engine.Tick(FRAME);
    glFinish();
    for (auto _ : state) {
        engine.Tick(FRAME);
        glFinish();
    }
}

void BM_SceneFrameOpenGlOffscreen(benchmark::State& state, const char* scene) { RunScene(state, scene); }
BENCHMARK_CAPTURE(BM_SceneFrameOpenGlOffscreen, MainMenu, "MainMenu")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SceneFrameOpenGlOffscreen, RenderTest, "RenderTest")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Vantoro::Engine
