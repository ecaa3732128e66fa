/*
 * Prepares an engine for timing: fills it with a fixed grid of boxes, gives it a hidden window
 * with an OpenGL renderer, and runs the untimed frames. The engine carries the shared state, since
 * the window becomes its subsystem and the warm-up looks it up to decide whether there is GPU work
 * to wait for.
 */
#include "frame_bench_setup.h"

#include <cstdlib>

#include <epoxy/gl.h>

#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine::Bench {

void BuildMeshScene(Engine& engine) {
    auto& cameraObject = engine.CreateObject("Camera");
    cameraObject.transform().SetPosition({30.0f, 5.0f, 0.0f});
    cameraObject.transform().SetRotation(LookRotation({-1.0f, -0.1f, 0.0f}));
    cameraObject.AddComponent<Camera>();
    engine.CreateObject("Sun").AddComponent<Light>()->transform().SetRotation(LookRotation({-0.3f, -0.8f, 0.5f}));
    auto box = Mesh::Box();
    auto material = Material::Create({0.9f, 0.5f, 0.2f, 1.0f});
    for (int i = 0; i < MESHES; ++i) {
        auto& object = engine.CreateObject("Box");
        // Five boxes along x, ten up y and ten across z, which 500 fill exactly; i = 123 lands at
        // (-6, 4, -6).
        object.transform().SetPosition({static_cast<float>(i % 5) * -2.0f, static_cast<float>((i / 5) % 10), static_cast<float>(i / 50) * 2.0f - 10.0f});
        auto* renderer = object.AddComponent<MeshRenderer>();
        renderer->SetMesh(box);
        renderer->SetSharedMaterial(material);
    }
}

Renderer* AddOffscreenOpenGl(Engine& engine, benchmark::State& state) {
    // SDL reads this when its video starts, so it must be set before the window is created; the 1
    // overwrites a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto window = Window::Create(engine, WindowSettings{"bench", 1280, 720, false, false, false, true});
    if (!window) {
        state.SkipWithError("no OpenGL context on the offscreen driver");
        return nullptr;
    }
    Window& added = engine.AddSubsystem(std::move(window));
    auto gl = Renderer::CreateOpenGl(engine, added);
    if (!gl) {
        state.SkipWithError("no OpenGL 3.3");
        return nullptr;
    }
    return &engine.AddSubsystem(std::move(gl));
}

void WarmUp(Engine& engine) {
    for (int i = 0; i < WARM_UP_FRAMES; ++i) engine.Tick(1.0f / 30.0f);
    // On the null backend there is no window and so no GL context, which glFinish needs.
    if (engine.GetSubsystem<Window>()) glFinish();
}

}  // namespace Vantoro::Engine::Bench
