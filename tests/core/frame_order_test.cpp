/*
 * Runs one tick of engines put together in four different ways and compares each with a single
 * written-out frame. A set-up is a named recipe that builds its engine inside the test and leaves
 * the owning object in a keep list. An observer records the phases as they pass, and the engine's
 * own subsystem list is checked against the expected slots. Adding subsystems in another order, or
 * leaving some out, must not change the sequence.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/physics_scene.h"
#include "support/ui_harness.h"
#include "engine/assets/asset_system.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/tween/tweener.h"
#include "engine/ui/event_system.h"

namespace Vantoro::Engine {
namespace {

using P = FramePhase;
using S = SubsystemSlot;

// The frame every set-up must run, and the order of the subsystems in it. Written out here, not
// read from the engine, so a change to the engine's order fails this test until it is meant.
const std::vector<FramePhase> EXPECTED_PHASES = {P::PollEvents,    P::ReadInput,     P::AfterInput,  P::Starts,
                                                 P::FixedSteps,    P::Updates,       P::FrameRoutines, P::LateUpdates,
                                                 P::LateSubsystems, P::Render,       P::EndOfFrame,  P::Destroys};
const std::vector<SubsystemSlot> EXPECTED_SLOTS = {S::Window, S::InputReplay, S::Assets,   S::Physics,
                                                   S::Tweens, S::Interface,   S::Audio,    S::Renderer, S::Game};

void AddGameSubsystems(Engine& engine) {
    // In the order the game adds them.
    engine.AddSubsystem(std::make_unique<AssetSystem>());
    engine.AddSubsystem(std::make_unique<PhysicsWorld>(engine));
    Tweener::Of(engine);
    EventSystem::Of(engine);
    AudioSystem::Install(engine);
    engine.AddSubsystem(Renderer::CreateNull(engine));
}

struct SetUp {
    const char* name;
    // Builds the set-up and hands back the engine it runs.
    std::function<Engine&(std::vector<std::shared_ptr<void>>& keep)> make;
};
void PrintTo(const SetUp& c, std::ostream* out) { *out << c.name; }

// The type-erased shared_ptr still destroys the object as what it was made as. The object stays at
// its heap address while the vector grows, so the returned reference holds for as long as the list
// does.
template <typename T>
T& Keep(std::vector<std::shared_ptr<void>>& keep, std::shared_ptr<T> owned) {
    keep.push_back(owned);
    return *owned;
}

// Nothing is built here; an engine comes into being only when the test calls make.
std::vector<SetUp> SetUps() {
    return {
        {"GameLoop",
         [](auto& keep) -> Engine& {
             Engine& engine = Keep(keep, std::make_shared<Engine>(EngineConfig{true}));
             AddGameSubsystems(engine);
             return engine;
         }},
        {"GameSubsystemsAddedBackwards",
         [](auto& keep) -> Engine& {
             // The same six subsystems in exactly the reverse order; the slots, not the calls,
             // must decide where each one runs.
             Engine& engine = Keep(keep, std::make_shared<Engine>(EngineConfig{true}));
             engine.AddSubsystem(Renderer::CreateNull(engine));
             AudioSystem::Install(engine);
             EventSystem::Of(engine);
             Tweener::Of(engine);
             engine.AddSubsystem(std::make_unique<PhysicsWorld>(engine));
             engine.AddSubsystem(std::make_unique<AssetSystem>());
             return engine;
         }},
        {"UiHarnessWithTweens",
         [](auto& keep) -> Engine& {
             auto& harness = Keep(keep, std::make_shared<Testing::UiHarness>());
             Tweener::Of(harness.engine);  // widget tests add tweens after the interface
             return harness.engine;
         }},
        {"PhysicsHarness",
         [](auto& keep) -> Engine& { return Keep(keep, std::make_shared<Testing::PhysicsScene>()).engine(); }},
    };
}

class FrameOrder : public testing::TestWithParam<SetUp> {};

TEST_P(FrameOrder, EverySetUpRunsTheSamePhasesWithItsSubsystemsInTheGamesOrder) {
    std::vector<std::shared_ptr<void>> keep;
    Engine& engine = GetParam().make(keep);
    std::vector<FramePhase> phases;
    engine.SetPhaseObserver([&](FramePhase phase) { phases.push_back(phase); });
    engine.Tick(1.0f / 30.0f);
    EXPECT_EQ(phases, EXPECTED_PHASES);

    // The expected list is narrowed to the slots present: {Renderer, Physics} gives {Physics,
    // Renderer} and fails. A slot missing from EXPECTED_SLOTS never gets into expected, so an
    // unlisted subsystem fails the comparison too.
    std::vector<SubsystemSlot> expected;
    const std::vector<SubsystemSlot> present = engine.SubsystemOrder();
    for (SubsystemSlot slot : EXPECTED_SLOTS)
        for (SubsystemSlot p : present)
            if (p == slot) expected.push_back(slot);
    EXPECT_EQ(present, expected);
    // The observer refers to phases, which is destroyed before keep lets go of the engine, so it
    // is taken off first.
    engine.SetPhaseObserver(nullptr);
}

// These names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Engine, FrameOrder, testing::ValuesIn(SetUps()),
                         [](const testing::TestParamInfo<SetUp>& info) { return info.param.name; });

}  // namespace
}  // namespace Vantoro::Engine
