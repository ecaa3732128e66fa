// Building a 150-object level from its record with the catalogue already loaded: what a retry in
// the editor or a level start costs. The first frame after the build (every new object's Start,
// the bodies going kinematic, the previous build's objects destroyed) is measured separately, and
// so is opening a large level of 2,000 objects up to its first frame with every mesh made.
#include <benchmark/benchmark.h>

#include "core/core_components.h"
#include "core/game_templates_storage.h"
#include "core/level.h"
#include "core/scene_to_scene.h"
#include "core/startup.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/component_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "support/headless_game.h"
#include "support/meshes_in_view.h"

namespace {
using namespace Vantoro;
namespace Record = Vantoro::Level;

constexpr int OBJECT_COUNT = 150;
constexpr int LARGE_OBJECT_COUNT = 2000;
constexpr float FRAME = 1.0f / 30.0f;

// `count` objects, every user catalogue piece in turn, 3 m apart.
Record::LevelClass LevelOf(const Core::GameTemplatesStorage& storage, int count) {
    std::vector<std::string> keys;
    for (const auto& category : storage.GetTemplateCategories())
        for (const auto& group : category.templates)
            for (const auto& entry : group.templates) keys.push_back(entry.name);
    Record::LevelClass level;
    level.bikePos = Record::MyVector(0, 1, 0);
    level.bikeRot = Record::MyQuaternion(0, 0, 0, 1);
    level.finishPos = Record::MyVector(0, 0, static_cast<float>(count) * 3.0f);
    level.finishRot = Record::MyQuaternion(0, 0, 0, 1);
    for (int i = 0; i < count; ++i)
        level.levelObjects.emplace_back(keys[static_cast<std::size_t>(i) % keys.size()], Record::MyVector(0, 0, i * 3.0f),
                                        Record::MyQuaternion(0, 0, 0, 1), i % 5 == 0, 0.0f, Record::ObjectType::Standard, i,
                                        Record::LevelObjectLayer::Mid);
    return level;
}

// The game scene, headless, with its host built once on no level so the catalogue is loaded.
class GameScene : public Bench::HeadlessGame {
public:
    explicit GameScene(int count = OBJECT_COUNT) {
        level = Core::Level::Instance();
        level->frameCameraOnBuild = false;
        level->levelClass = LevelOf(*Core::GameTemplatesStorage::Instance(), count);
    }
    Core::Level* level = nullptr;
};

// Seconds per build and per object (printed with their unit prefix, e.g. "10ms", "68us").
void Report(benchmark::State& state, int count = OBJECT_COUNT) {
    const auto perIteration = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;
    state.counters["per_build"] = benchmark::Counter(1.0, perIteration);
    state.counters["per_object"] = benchmark::Counter(count, perIteration);
}

void BM_BuildLevelFromRecord(benchmark::State& state) {
    GameScene scene;
    for (auto _ : state) {
        scene.level->SetupAndBuildLevel();
        Bench::SeeEveryMesh(*scene.level);
        state.PauseTiming();
        scene.engine.Tick(FRAME);
        state.ResumeTiming();
    }
    if (scene.level->levelObjects.size() != OBJECT_COUNT) state.SkipWithError("not every object was built");
    Report(state);
}
BENCHMARK(BM_BuildLevelFromRecord)->Unit(benchmark::kMillisecond);

void BM_BuildLevelAndFirstFrame(benchmark::State& state) {
    GameScene scene;
    for (auto _ : state) {
        scene.level->SetupAndBuildLevel();
        scene.engine.Tick(FRAME);
        Bench::SeeEveryMesh(*scene.level);
    }
    Report(state);
}
BENCHMARK(BM_BuildLevelAndFirstFrame)->Unit(benchmark::kMillisecond);

// What a player waits for between choosing a large level and seeing it.
void BM_OpenLevelOfTwoThousandObjects(benchmark::State& state) {
    GameScene scene(LARGE_OBJECT_COUNT);
    for (auto _ : state) {
        scene.level->SetupAndBuildLevel();
        scene.engine.Tick(FRAME);
        Bench::SeeEveryMesh(*scene.level);
    }
    if (scene.level->levelObjects.size() != LARGE_OBJECT_COUNT) state.SkipWithError("not every object was built");
    Report(state, LARGE_OBJECT_COUNT);
}
BENCHMARK(BM_OpenLevelOfTwoThousandObjects)->Unit(benchmark::kMillisecond);

}  // namespace
