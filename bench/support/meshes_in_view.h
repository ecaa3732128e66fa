#pragma once
// What the first drawn frame of a level reads of every mesh (its bounds, for culling): headless
// runs draw nothing, so a benchmark of opening a level reads them itself, and meshes made when
// first seen are counted as a player would wait for them.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/level.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Bench {

inline void SeeEveryMesh(const Core::Level& level) {
    std::vector<Engine::MeshRenderer*> renderers;
    for (const auto& settings : level.levelObjects)
        if (settings) settings->sceneObject().GetComponentsInChildren(renderers);
    for (const Engine::MeshRenderer* renderer : renderers)
        if (renderer->mesh()) benchmark::DoNotOptimize(renderer->mesh()->bounds());
}

}  // namespace Vantoro::Bench
