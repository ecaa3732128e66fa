// CPU time of the renderer's part of a frame (null backend: culling, sorting, visibility) in a
// scene where only 100 renderers are drawn, as the scene around them grows. Two ways a scene is mostly not drawn: objects that render nothing (markers,
// triggers, logic), and renderers outside the camera's view.
#include <benchmark/benchmark.h>

#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

constexpr int DRAWN = 100;

// Stands for whatever non-rendering component the rest of a level's objects carry.
class LevelMarker : public Component {};

void AddCameraAndSun(Engine& engine) {
    auto& cameraObject = engine.CreateObject("Camera");
    cameraObject.transform().SetPosition({30.0f, 5.0f, 0.0f});
    cameraObject.transform().SetRotation(LookRotation({-1.0f, -0.1f, 0.0f}));
    cameraObject.AddComponent<Camera>();
    engine.CreateObject("Sun").AddComponent<Light>();
}

// Boxes in a grid; those from `firstOutOfView` on are far down the track, out of the view.
void AddBoxes(Engine& engine, int count, int firstOutOfView) {
    auto box = Mesh::Box();
    auto material = Material::Create({0.9f, 0.5f, 0.2f, 1.0f});
    for (int i = 0; i < count; ++i) {
        const float along = i < firstOutOfView ? static_cast<float>(i / 10) * 2.0f - 10.0f : 500.0f + static_cast<float>(i);
        auto& object = engine.CreateObject("Box");
        object.transform().SetPosition({0.0f, static_cast<float>(i % 10), along});
        auto* renderer = object.AddComponent<MeshRenderer>();
        renderer->SetMesh(box);
        renderer->SetSharedMaterial(material);
    }
}

void RunFrames(benchmark::State& state, Engine& engine, Renderer& renderer) {
    engine.Tick(1.0f / 30.0f);
    for (auto _ : state) renderer.Render();
    state.counters["objects"] = static_cast<double>(state.range(0));
    state.counters["drawn"] = static_cast<double>(renderer.stats().itemsDrawn);
}

void BM_FrameObjectsMostlyWithoutRenderers(benchmark::State& state) {
    Engine engine{EngineConfig{true, 1}};
    Renderer& renderer = engine.AddSubsystem(Renderer::CreateNull(engine));
    AddCameraAndSun(engine);
    AddBoxes(engine, DRAWN, DRAWN);
    for (int i = DRAWN; i < state.range(0); ++i) engine.CreateObject("Marker").AddComponent<LevelMarker>();
    RunFrames(state, engine, renderer);
}
BENCHMARK(BM_FrameObjectsMostlyWithoutRenderers)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void BM_FrameRenderersMostlyOutOfView(benchmark::State& state) {
    Engine engine{EngineConfig{true, 1}};
    Renderer& renderer = engine.AddSubsystem(Renderer::CreateNull(engine));
    AddCameraAndSun(engine);
    AddBoxes(engine, static_cast<int>(state.range(0)), DRAWN);
    RunFrames(state, engine, renderer);
}
BENCHMARK(BM_FrameRenderersMostlyOutOfView)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Vantoro::Engine
