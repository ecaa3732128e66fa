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
// Fonts bake, shaders compile, meshes upload and tweens settle in the first frames: a benchmark
// runs these before its timed loop so it measures the steady state.
inline constexpr int WARM_UP_FRAMES = 60;

// A camera, a sun and MESHES lit boxes sharing one material.
void BuildMeshScene(Engine& engine);
// A hidden 1280x720 window with an OpenGL renderer; null (and the benchmark skipped with the
// reason) when the offscreen driver gives no OpenGL 3.3 context.
Renderer* AddOffscreenOpenGl(Engine& engine, benchmark::State& state);
// WARM_UP_FRAMES frames of 1/30 s, then waits until the GPU has finished them.
void WarmUp(Engine& engine);

}  // namespace Vantoro::Engine::Bench
