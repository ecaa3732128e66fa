#include <gtest/gtest.h>

#include "engine/time/time.h"

namespace Vantoro::Engine {
namespace {

struct StepCase {
    float fixedStep;
    float timeScale;
    std::vector<float> frames;
    std::vector<int> expectedSteps;
};

class FixedStepAccumulator : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepAccumulator, TakesWhatTheAccumulatorHolds) {
    const StepCase& c = GetParam();
    Time time;
    time.SetFixedDeltaTime(c.fixedStep);
    time.SetTimeScale(c.timeScale);
    double real = 0.0;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        real += c.frames[i];
        time.BeginFrame(c.frames[i], real);
        EXPECT_EQ(time.TakeFixedSteps(), c.expectedSteps[i]) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedStepAccumulator,
    ::testing::Values(
        // Exactly two 1/60 s steps per 1/30 s frame, frame after frame, despite rounding.
        StepCase{1.0f / 60.0f, 1.0f, {1 / 30.f, 1 / 30.f, 1 / 30.f, 1 / 30.f}, {2, 2, 2, 2}},
        // Remainders carry over: 0.025 s frames with 0.02 s steps.
        StepCase{0.02f, 1.0f, {0.025f, 0.025f, 0.025f, 0.025f}, {1, 1, 1, 2}},
        // Time scale 0 stops the simulation; half speed halves it.
        StepCase{1.0f / 60.0f, 0.0f, {1 / 30.f, 1 / 30.f}, {0, 0}},
        StepCase{1.0f / 60.0f, 0.5f, {1 / 30.f, 1 / 30.f}, {1, 1}},
        // A long hitch is clamped to the maximum frame time, then capped: no spiral.
        StepCase{1.0f / 240.0f, 1.0f, {2.0f, 1 / 30.f}, {Time::MAX_FIXED_STEPS_PER_FRAME, 8}}));

TEST(Time, UnscaledAndRealTimeRunAtTimeScaleZero) {
    Time time;
    time.SetTimeScale(0.0f);
    time.BeginFrame(0.5f, 0.5);
    EXPECT_EQ(time.time(), 0.0);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 1.0f / 3.0f) << "frame time is clamped to the maximum";
    EXPECT_GT(time.unscaledTime(), 0.0);
    EXPECT_EQ(time.realtimeSinceStartup(), 0.5);
}

}  // namespace
}  // namespace Vantoro::Engine
