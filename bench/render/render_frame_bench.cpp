// CPU time of one rendered frame: 500 lit meshes plus 200 interface quads, on the null backend and
// on OpenGL through SDL's offscreen driver.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

constexpr int MESHES = 500;
constexpr int WIDGET_QUADS = 200;

void BuildScene(Engine& engine) {
    auto& cameraObject = engine.CreateObject("Camera");
    cameraObject.transform().SetPosition({30.0f, 5.0f, 0.0f});
    cameraObject.transform().SetRotation(LookRotation({-1.0f, -0.1f, 0.0f}));
    cameraObject.AddComponent<Camera>();
    engine.CreateObject("Sun").AddComponent<Light>()->transform().SetRotation(LookRotation({-0.3f, -0.8f, 0.5f}));
    auto box = Mesh::Box();
    auto material = Material::Create({0.9f, 0.5f, 0.2f, 1.0f});
    for (int i = 0; i < MESHES; ++i) {
        auto& object = engine.CreateObject("Box");
        object.transform().SetPosition({static_cast<float>(i % 5) * -2.0f, static_cast<float>((i / 5) % 10), static_cast<float>(i / 50) * 2.0f - 10.0f});
        auto* renderer = object.AddComponent<MeshRenderer>();
        renderer->SetMesh(box);
        renderer->SetSharedMaterial(material);
    }
}

void FillWidgets(Renderer& renderer) {
    for (int i = 0; i < WIDGET_QUADS; ++i)
        renderer.uiDrawList().AddRect({static_cast<float>(i % 20) * 60.0f, static_cast<float>(i / 20) * 60.0f, 50.0f, 50.0f},
                                      {0.2f, 0.6f, 0.9f, 0.8f});
}

void RunFrames(benchmark::State& state, Engine& engine, Renderer& renderer) {
    BuildScene(engine);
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
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine engine{EngineConfig{false, 1}};
    auto window = Window::Create(engine, WindowSettings{"bench", 1280, 720, false, false, false, true});
    if (!window) {
        state.SkipWithError("no OpenGL context on the offscreen driver");
        return;
    }
    Window& w = engine.AddSubsystem(std::move(window));
    auto gl = Renderer::CreateOpenGl(engine, w);
    if (!gl) {
        state.SkipWithError("no OpenGL 3.3");
        return;
    }
    Renderer& renderer = engine.AddSubsystem(std::move(gl));
    RunFrames(state, engine, renderer);
}
BENCHMARK(BM_FrameOpenGlOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Vantoro::Engine
