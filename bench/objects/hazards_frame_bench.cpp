// The frame time of a running level with 20 fans (each blowing a crate) and 20 spinning saws,
// against the same level without them (floor and crates only), measured in the same run: what the
// fans' per-step pushes and the saws' spin and contacts add to a frame.
#include <benchmark/benchmark.h>

#include "core/core_components.h"
#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "core/level.h"
#include "core/scene_to_scene.h"
#include "core/startup.h"
#include "core/state/play_session_state.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/component_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "objects/hazards/saw_blade.h"
#include "objects/hazards/wind_area.h"
#include "support/headless_game.h"

namespace {
using namespace Vantoro;
namespace Record = Vantoro::Level;

constexpr int PAIRS = 20;
constexpr float SPACING = 4.0f;
constexpr float FRAME = 1.0f / 30.0f;

Record::LevelObject Piece(const std::string& key, float y, float z, bool gravity, std::int32_t uid) {
    return Record::LevelObject(key, {0, y, z}, {0, 0, 0, 1}, gravity, 0.0f, Record::ObjectType::Standard, uid,
                               Record::LevelObjectLayer::Mid);
}

Record::LevelClass LevelWith(bool hazards) {
    Record::LevelClass level;
    level.bikePos = Record::MyVector(0, 1, -8);
    level.bikeRot = Record::MyQuaternion(0, 0, 0, 1);
    level.finishPos = Record::MyVector(0, 0, PAIRS * SPACING + 8);
    level.finishRot = Record::MyQuaternion(0, 0, 0, 1);
    std::int32_t uid = 0;
    for (float z = 0; z < PAIRS * SPACING; z += 16.0f) level.levelObjects.push_back(Piece("Flat16", 0, z + 6, false, uid++));
    for (int i = 0; i < PAIRS; ++i) {
        const float z = i * SPACING;
        level.levelObjects.push_back(Piece("Crate", 1.0f, z, true, uid++));
        if (!hazards) continue;
        level.levelObjects.push_back(Piece("Fan", 0, z, false, uid++));
        Record::LevelObject saw = Piece("Saw", 6.0f, z + SPACING / 2, true, uid++);
        saw.data.emplace();
        saw.data->Set("speed", 8.0f);
        level.levelObjects.push_back(std::move(saw));
    }
    return level;
}

// The game scene, headless, with the level built and play started (the world unfrozen).
class RunningLevel : public Bench::HeadlessGame {
public:
    explicit RunningLevel(bool hazards) {
        Core::Level* level = Core::Level::Instance();
        level->frameCameraOnBuild = false;
        level->levelClass = LevelWith(hazards);
        level->SetupAndBuildLevel();
        engine.Tick(FRAME);
        // What the first throttle does: the world runs from here.
        Core::PlaySessionState::Current().freezed = false;
        Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
        for (int i = 0; i < 30; ++i) engine.Tick(FRAME);
    }
};

void RunFrames(benchmark::State& state, bool hazards) {
    RunningLevel run(hazards);
    const auto fans = run.engine.FindObjectsOfType<Objects::WindArea>().size();
    const auto saws = run.engine.FindObjectsOfType<Objects::SawBlade>().size();
    if (hazards && (fans != PAIRS || saws != PAIRS)) state.SkipWithError("the level lacks fans or saws");
    for (auto _ : state) run.engine.Tick(FRAME);
    state.counters["fans"] = static_cast<double>(fans);
    state.counters["saws"] = static_cast<double>(saws);
}

void BM_FrameWithoutHazards(benchmark::State& state) { RunFrames(state, false); }
void BM_FrameWith20FansAnd20Saws(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_FrameWithoutHazards)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWith20FansAnd20Saws)->Unit(benchmark::kMicrosecond);

}  // namespace
