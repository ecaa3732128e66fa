// Resizable parts as a level holds them: 50 straight and arc platforms of the sizes authors drag
// them to, built from the shipped templates by the level host (mesh, box or segment colliders,
// snap points), then rebuilt in place as their handles are dragged; each time every mesh is read as
// the next drawn frame reads it. Reported per platform.
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/core_components.h"
#include "core/level.h"
#include "core/scene_to_scene.h"
#include "core/startup.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/component_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/transform.h"
#include "objects/level_object_settings_scaled_part.h"
#include "support/headless_game.h"
#include "support/meshes_in_view.h"

namespace {
using namespace Vantoro;
namespace Record = Vantoro::Level;

constexpr int PLATFORMS = 50;
constexpr float FRAME = 1.0f / 30.0f;
const char* const KEYS[] = {"CustomDesert", "ArcForest", "CustomArctic", "ArcDesert", "CustomForest", "ArcArctic"};

// Handle of platform i, relative to it: straight ones 2 to 14 long, arcs of radius 2 to 11 and
// sweeps of 20 to 180 degrees; `variant` picks a second size for the drag.
Engine::Vec3 HandleOf(int i, int variant) {
    const int k = i + variant * 7;
    if (i % 2 == 0) return {0.0f, 0.0f, 2.0f + static_cast<float>(k % 13)};
    const float radius = 2.0f + static_cast<float>(k % 10), sweep = (20.0f + 20.0f * static_cast<float>(k % 9)) * 3.14159265f / 180.0f;
    return {0.0f, std::sin(sweep) * radius, std::cos(sweep) * radius};
}

Record::LevelClass PlatformLevel() {
    Record::LevelClass level;
    level.bikePos = Record::MyVector(0, 1, 0);
    level.bikeRot = Record::MyQuaternion(0, 0, 0, 1);
    level.finishPos = Record::MyVector(0, 0, PLATFORMS * 30.0f);
    level.finishRot = Record::MyQuaternion(0, 0, 0, 1);
    for (int i = 0; i < PLATFORMS; ++i) {
        const Engine::Vec3 pos(0.0f, 0.0f, static_cast<float>(i) * 30.0f), top = pos + HandleOf(i, 0);
        Record::LevelObject o(KEYS[i % 6], Record::MyVector(pos.x, pos.y, pos.z), Record::MyQuaternion(0, 0, 0, 1), false, 0.0f,
                              Record::ObjectType::Standard, i, Record::LevelObjectLayer::Mid);
        o.data.emplace();
        o.data->Set("top", Record::MyVector(top.x, top.y, top.z));
        level.levelObjects.push_back(std::move(o));
    }
    return level;
}

class GameScene : public Bench::HeadlessGame {
public:
    GameScene() {
        level = Core::Level::Instance();
        level->frameCameraOnBuild = false;
        level->levelClass = PlatformLevel();
    }
    Core::Level* level = nullptr;
};

void PerPlatform(benchmark::State& state) {
    state.counters["per_platform"] =
        benchmark::Counter(PLATFORMS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BuildFiftyPlatformsFromTheirRecords(benchmark::State& state) {
    GameScene scene;
    for (auto _ : state) {
        scene.level->SetupAndBuildLevel();
        Bench::SeeEveryMesh(*scene.level);
        state.PauseTiming();
        scene.engine.Tick(FRAME);  // the previous build's objects go
        state.ResumeTiming();
    }
    if (scene.level->levelObjects.size() != PLATFORMS) state.SkipWithError("not every platform was built");
    PerPlatform(state);
}
BENCHMARK(BM_BuildFiftyPlatformsFromTheirRecords)->Unit(benchmark::kMillisecond);

void BM_RebuildFiftyPlatformsFromTheirHandles(benchmark::State& state) {
    GameScene scene;
    scene.level->SetupAndBuildLevel();
    scene.engine.Tick(FRAME);
    std::vector<Objects::LevelObjectSettingsScaledPart*> parts;
    for (const auto& settings : scene.level->levelObjects)
        if (auto* part = dynamic_cast<Objects::LevelObjectSettingsScaledPart*>(settings.get())) parts.push_back(part);
    if (parts.size() != PLATFORMS) state.SkipWithError("not every platform was built");
    int variant = 0;
    for (auto _ : state) {
        variant = 1 - variant;
        for (int i = 0; i < static_cast<int>(parts.size()); ++i)
            parts[i]->Rebuild(parts[i]->transform().TransformPoint(HandleOf(i, variant)));
        Bench::SeeEveryMesh(*scene.level);
    }
    PerPlatform(state);
}
BENCHMARK(BM_RebuildFiftyPlatformsFromTheirHandles)->Unit(benchmark::kMillisecond);

}  // namespace
