// Mesh generation for a level's worth of resizable platforms: 50 straight platforms and 50 arcs of
// the sizes authors drag them to, built as the builder builds them (drawn mesh, then the collider
// triangles where a mesh collider is used). Reported per platform.
#include <benchmark/benchmark.h>

#include "engine/procedural/collider_triangles.h"
#include "engine/render/mesh.h"
#include "objects/platform/platform_mesh.h"
#include "objects/platform/platform_trail.h"

namespace {

using namespace Vantoro;

constexpr int PLATFORMS = 50;

std::vector<Objects::PlatformTrail> StraightTrails() {
    std::vector<Objects::PlatformTrail> trails;
    for (int i = 0; i < PLATFORMS; ++i) trails.push_back({{Engine::Vec3(0.0f), Engine::Vec3(0, 0, 2.0f + 0.5f * i)}, {}});
    return trails;
}

// Radii 1 to 20, sweeps 20 to 360 degrees, segments 0.6 long as the arc platform makes them.
std::vector<Objects::ArcTrail> Arcs() {
    std::vector<Objects::ArcTrail> arcs;
    for (int i = 0; i < PLATFORMS; ++i)
        arcs.push_back(Objects::ArcTrail::Make(20.0f + 340.0f * (i % 10) / 9.0f, 1.0f + 19.0f * (i / 10) / 4.0f, 0.6f, 0.156f));
    return arcs;
}

void BM_StraightPlatforms(benchmark::State& state) {
    const auto trails = StraightTrails();
    Engine::Mesh mesh;
    for (auto _ : state) {
        for (const auto& trail : trails) {
            Objects::PlatformMesh::Build({}, trail, false, {}, mesh);
            benchmark::DoNotOptimize(mesh.vertexCount());
        }
    }
    state.SetItemsProcessed(state.iterations() * PLATFORMS);
}
BENCHMARK(BM_StraightPlatforms)->Unit(benchmark::kMicrosecond);

void BM_ArcPlatforms(benchmark::State& state) {
    const auto arcs = Arcs();
    Engine::Mesh mesh;
    std::size_t vertices = 0;
    for (auto _ : state) {
        for (const auto& arc : arcs) {
            Objects::PlatformMesh::Build({}, arc.trail, arc.trail.Closes(), {}, mesh);
            vertices += mesh.vertexCount();
        }
    }
    state.SetItemsProcessed(state.iterations() * PLATFORMS);
    state.counters["vertices/platform"] = static_cast<double>(vertices) / static_cast<double>(state.iterations() * PLATFORMS);
}
BENCHMARK(BM_ArcPlatforms)->Unit(benchmark::kMicrosecond);

void BM_ArcPlatformsWithColliderTriangles(benchmark::State& state) {
    const auto arcs = Arcs();
    Engine::Mesh mesh;
    for (auto _ : state) {
        for (const auto& arc : arcs) {
            Objects::PlatformMesh::Build({}, arc.trail, arc.trail.Closes(), {}, mesh);
            benchmark::DoNotOptimize(Engine::Procedural::ColliderTriangles(mesh));
        }
    }
    state.SetItemsProcessed(state.iterations() * PLATFORMS);
}
BENCHMARK(BM_ArcPlatformsWithColliderTriangles)->Unit(benchmark::kMicrosecond);

}  // namespace
