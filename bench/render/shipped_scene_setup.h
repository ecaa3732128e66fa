#pragma once
// One of the game's shipped scenes ("MainMenu", "RenderTest") with every subsystem the game runs,
// rendered by OpenGL on SDL's offscreen driver, past its warm-up frames.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/scene/engine.h"

namespace Vantoro::Engine::Bench {

// Null (and the benchmark skipped with the reason) when there is no offscreen OpenGL.
std::unique_ptr<Engine> LoadShippedScene(const std::string& scene, benchmark::State& state);

}  // namespace Vantoro::Engine::Bench
