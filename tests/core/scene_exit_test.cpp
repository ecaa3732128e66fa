/*
 * Pins how a scene exit slows time to a near stop and then loads the next scene. The first test
 * checks the curve as a pure function; the second runs the routine on a component, samples the
 * time scale before each tick, and expects scale and fixed step back at their old values once the
 * load is reported.
 */
#include <gtest/gtest.h>

#include "core/scene_exit.h"
#include "engine/scene/engine.h"

namespace Vantoro::Core {
namespace {
constexpr float FRAME = 1.0f / 30.0f;

TEST(SceneExit, TimeScaleCurve) {
    struct Case {
        float remaining;
        float expected;
    };
    // The values fit remaining / 0.25 + 0.05, held between 0 and 1: 0.2 gives 0.8 + 0.05 = 0.85,
    // while 0.25 would give 1.05 and is capped.
    for (const Case& c : {Case{0.25f, 1.0f}, Case{0.2f, 0.85f}, Case{0.125f, 0.55f}, Case{0.0f, 0.05f},
                          Case{-0.1f, 0.0f}})
        EXPECT_NEAR(SceneExit::TimeScaleFor(c.remaining, 0.25f), c.expected, 1e-6f) << c.remaining;
}

class Host : public Engine::Component {};

TEST(SceneExit, SlowsTimeAndStepThenRestoresBothAndLoads) {
    Engine::Engine engine;
    std::vector<std::string> loaded;
    engine.scenes().AddToBuild("Boot", nullptr);
    engine.scenes().AddToBuild("MainMenu", nullptr);
    engine.scenes().AddLoadedListener([&](Engine::Scene& s, Engine::LoadSceneMode) { loaded.push_back(s.name()); });
    auto* host = engine.CreateObject("Host").AddComponent<Host>();
    engine.Tick(FRAME);
    const float step = engine.time().fixedDeltaTime();
    host->StartRoutine(SceneExit::SlowDownAndLoad(engine, "MainMenu"));
    std::vector<float> scales;
    // The cap of 30 frames ends the loop even if the scene never loads.
    for (int i = 0; i < 30 && loaded.empty(); ++i) {
        scales.push_back(engine.time().timeScale());
        EXPECT_NEAR(engine.time().fixedDeltaTime(), step * engine.time().timeScale(), 1e-7f);
        engine.Tick(FRAME);
    }
    ASSERT_EQ(loaded, (std::vector<std::string>{"MainMenu"}));
    EXPECT_EQ(scales.front(), 1.0f);
    for (std::size_t i = 1; i < scales.size(); ++i) EXPECT_LT(scales[i], scales[i - 1]) << i;
    // At full speed 0.25 s would take 7.5 frames, so more than 8 samples show that the countdown
    // runs on scaled time.
    EXPECT_GT(scales.size(), 8u) << "the slower time runs, the more frames the quarter second takes";
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_EQ(engine.time().fixedDeltaTime(), step);
}

}  // namespace
}  // namespace Vantoro::Core
