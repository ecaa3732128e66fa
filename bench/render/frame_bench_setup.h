#pragma once
// What the frame benchmarks share: the 500-mesh scene and an OpenGL renderer on SDL's offscreen
// driver.
#include <benchmark/benchmark.h>

namespace Vantoro::Engine {
class Engine;
class Renderer;
}  // namespace Vantoro::Engine

namespace Vantoro::Engine::Bench {

inline constexpr int MESHES = 500;

// A camera, a sun and MESHES lit boxes sharing one material.
void BuildMeshScene(Engine& engine);
// A hidden 1280x720 window with an OpenGL renderer; null (and the benchmark skipped with the
// reason) when the offscreen driver gives no OpenGL 3.3 context.
Renderer* AddOffscreenOpenGl(Engine& engine, benchmark::State& state);

}  // namespace Vantoro::Engine::Bench
