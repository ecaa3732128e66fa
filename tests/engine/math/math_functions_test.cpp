/*
 * Checks the math helpers behind motion: clamping, interpolation, limited steps, wrapping, angles
 * in degrees, float comparison and SmoothDamp. Functions with a single result are compared with
 * tables of values worked by hand. SmoothDamp is instead run frame by frame, with its result and
 * velocity fed back in, and its limits are checked at each step as well as its final value.
 */
#include "engine/math/math_functions.h"

#include <cmath>
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/math/vector_functions.h"

namespace Vantoro::Engine {
namespace {

// compute is a callable so that the loop runs it beside its check, and expression names the
// failing case.
struct ScalarCase {
    const char* expression;
    std::function<float()> compute;
    float expected;
};

TEST(MathFunctions, ScalarHelpersGiveHandComputedValues) {
    // DeltaAngle is the shortest signed turn, with a half turn read as +180: 350 - 10 = 340, less
    // 360, is -20, and 540 wraps to 180. InverseLerp(20, 10, 25) is -0.5 before it is clamped to
    // 0, and equal ends give 0 instead of a division by zero. PingPong(4.5, 2) has a period of 4,
    // which leaves 0.5, while PingPong(3, 2) is 1 past the turn and so back at 1.
    const ScalarCase cases[] = {
        {"Clamp(5, 0, 3)", [] { return Clamp(5.0f, 0.0f, 3.0f); }, 3.0f},
        {"Clamp(-5, 0, 3)", [] { return Clamp(-5.0f, 0.0f, 3.0f); }, 0.0f},
        {"Clamp01(1.5)", [] { return Clamp01(1.5f); }, 1.0f},
        {"Lerp(0, 10, 1.5)", [] { return Lerp(0.0f, 10.0f, 1.5f); }, 10.0f},
        {"Lerp(0, 10, 0.25)", [] { return Lerp(0.0f, 10.0f, 0.25f); }, 2.5f},
        {"LerpUnclamped(0, 10, 1.5)", [] { return LerpUnclamped(0.0f, 10.0f, 1.5f); }, 15.0f},
        {"InverseLerp(10, 20, 15)", [] { return InverseLerp(10.0f, 20.0f, 15.0f); }, 0.5f},
        {"InverseLerp(20, 10, 25)", [] { return InverseLerp(20.0f, 10.0f, 25.0f); }, 0.0f},
        {"InverseLerp(10, 10, 10)", [] { return InverseLerp(10.0f, 10.0f, 10.0f); }, 0.0f},
        {"MoveTowards(0, 10, 3)", [] { return MoveTowards(0.0f, 10.0f, 3.0f); }, 3.0f},
        {"MoveTowards(9, 10, 3)", [] { return MoveTowards(9.0f, 10.0f, 3.0f); }, 10.0f},
        {"MoveTowards(0, -10, 3)", [] { return MoveTowards(0.0f, -10.0f, 3.0f); }, -3.0f},
        {"DeltaAngle(10, 350)", [] { return DeltaAngle(10.0f, 350.0f); }, -20.0f},
        {"DeltaAngle(350, 10)", [] { return DeltaAngle(350.0f, 10.0f); }, 20.0f},
        {"DeltaAngle(0, 180)", [] { return DeltaAngle(0.0f, 180.0f); }, 180.0f},
        {"DeltaAngle(0, 540)", [] { return DeltaAngle(0.0f, 540.0f); }, 180.0f},
        {"DeltaAngle(0, -190)", [] { return DeltaAngle(0.0f, -190.0f); }, 170.0f},
        {"MoveTowardsAngle(350, 10, 5)", [] { return MoveTowardsAngle(350.0f, 10.0f, 5.0f); }, 355.0f},
        {"MoveTowardsAngle(350, 10, 30)", [] { return MoveTowardsAngle(350.0f, 10.0f, 30.0f); }, 10.0f},
        {"Repeat(370, 360)", [] { return Repeat(370.0f, 360.0f); }, 10.0f},
        {"Repeat(-1, 360)", [] { return Repeat(-1.0f, 360.0f); }, 359.0f},
        {"PingPong(1, 2)", [] { return PingPong(1.0f, 2.0f); }, 1.0f},
        {"PingPong(3, 2)", [] { return PingPong(3.0f, 2.0f); }, 1.0f},
        {"PingPong(4.5, 2)", [] { return PingPong(4.5f, 2.0f); }, 0.5f},
        {"Angle(x, y)", [] { return Angle(VEC3_RIGHT, VEC3_UP); }, 90.0f},
        {"Angle(x, -x)", [] { return Angle(VEC3_RIGHT, -VEC3_RIGHT); }, 180.0f},
        {"Angle(0, y)", [] { return Angle(VEC3_ZERO, VEC3_UP); }, 0.0f},
        {"SignedAngle(z, x, up)", [] { return SignedAngle(VEC3_FORWARD, VEC3_RIGHT, VEC3_UP); }, 90.0f},
        {"SignedAngle(x, z, up)", [] { return SignedAngle(VEC3_RIGHT, VEC3_FORWARD, VEC3_UP); }, -90.0f},
    };
    for (const ScalarCase& c : cases) EXPECT_NEAR(c.compute(), c.expected, 1e-4f) << c.expression;
}

struct EqualityCase {
    float a, b;
    bool approximately, almostEqual;
};

TEST(MathFunctions, ApproximatelyIsRelativeAndAlmostEqualIsExact) {
    const float one = 1.0f;
    const float nextAfterOne = std::nextafter(one, 2.0f);
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Approximately scales its tolerance with the values: a gap of 0.5 passes at a million, yet
    // 0.00001 fails at one. Next to zero a purely relative tolerance would shrink to nothing, so
    // the tiny case needs an absolute floor. AlmostEqual refuses even the neighbouring float but
    // takes 0 and -0 as equal, and NaN matches nothing in either.
    const EqualityCase cases[] = {
        {1.0f, 1.0f, true, true},
        {0.0f, -0.0f, true, true},
        {one, nextAfterOne, true, false},
        {1000000.0f, 1000000.5f, true, false},
        {1.0f, 1.00001f, false, false},
        {tiny, 0.0f, true, false},
        {nan, nan, false, false},
    };
    for (const EqualityCase& c : cases) {
        EXPECT_EQ(Approximately(c.a, c.b), c.approximately) << c.a << " vs " << c.b;
        EXPECT_EQ(AlmostEqual(c.a, c.b), c.almostEqual) << c.a << " vs " << c.b;
    }
}

// The scalar form is the vector form along one axis, including for a negative step.
TEST(MathFunctions, MoveTowardsScalarMatchesTheVectorForm) {
    struct Case {
        float current, target, maxDelta;
    };
    // At 4 -> 4 the difference has no direction, which is where a step based on a sign and one
    // based on a normalised vector can most easily part.
    for (const Case& c : {Case{0, 10, 3}, Case{9, 10, 3}, Case{0, -10, 3}, Case{0, 0.5f, -1}, Case{2, -1, -0.5f},
                          Case{4, 4, -1}, Case{4, 4, 1}}) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target << " by " << c.maxDelta);
        const float vector = MoveTowards(Vec3(c.current, 0, 0), Vec3(c.target, 0, 0), c.maxDelta).x;
        EXPECT_FLOAT_EQ(MoveTowards(c.current, c.target, c.maxDelta), vector);
    }
}

TEST(MathFunctions, MoveTowardsVectorGoesInAStraightLineWithoutPassingTheTarget) {
    // The distance is 5, so a step of 1 lands on (3/5, 4/5). Below, a step of exactly 5 must
    // return the target itself, and a zero distance must not be divided by.
    const Vec3 step = MoveTowards(Vec3(0, 0, 0), Vec3(3, 4, 0), 1.0f);
    EXPECT_NEAR(step.x, 0.6f, 1e-5f);
    EXPECT_NEAR(step.y, 0.8f, 1e-5f);
    EXPECT_EQ(MoveTowards(Vec3(0, 0, 0), Vec3(3, 4, 0), 5.0f), Vec3(3, 4, 0));
    EXPECT_EQ(MoveTowards(Vec3(1, 1, 1), Vec3(1, 1, 1), 0.5f), Vec3(1, 1, 1));
}

struct DampCase {
    const char* name;
    float start, target, initialVelocity, smoothTime, maxSpeed;
};
void PrintTo(const DampCase& c, std::ostream* out) { *out << c.name; }

// At 30 frames a second the 300 steps of the scalar test cover ten seconds.
constexpr float FRAME = 1.0f / 30.0f;

class SmoothDampScalar : public testing::TestWithParam<DampCase> {};

TEST_P(SmoothDampScalar, ConvergesWithoutOvershootWithinMaxSpeed) {
    const DampCase& c = GetParam();
    float value = c.start;
    // SmoothDamp reads and updates velocity, so one variable must live across all the steps.
    float velocity = c.initialVelocity;
    const float direction = c.target > c.start ? 1.0f : -1.0f;
    for (int frame = 0; frame < 300; ++frame) {
        const float next = SmoothDamp(value, c.target, velocity, c.smoothTime, FRAME, c.maxSpeed);
        // Multiplying by direction lets one check serve rising and falling cases: a positive
        // product means the value has passed the target.
        ASSERT_LE((next - c.target) * direction, 0.0f) << "overshoot at frame " << frame;
        // Only SpeedCapped tests this limit, at 5 / 30 or about 0.167 a frame; for the others
        // maxSpeed is infinite and so is the bound.
        ASSERT_LE(std::fabs(next - value), c.maxSpeed * FRAME * 1.001f + 1e-5f) << "too fast at frame " << frame;
        value = next;
    }
    EXPECT_NEAR(value, c.target, 1e-3f);
}

// FastStartTowardsTarget would carry a plain spring past 1, so it needs the stop at the target.
// TinySmoothTime has a smoothTime of 0, which cannot be used directly in 2 / smoothTime.
INSTANTIATE_TEST_SUITE_P(
    MathFunctions, SmoothDampScalar,
    testing::Values(DampCase{"Rising", 0, 10, 0, 0.3f, FLOAT_INFINITY},
                    DampCase{"Falling", 10, -5, 0, 0.5f, FLOAT_INFINITY},
                    DampCase{"FastStartTowardsTarget", 0, 1, 100, 0.2f, FLOAT_INFINITY},
                    DampCase{"MovingAway", 0, 1, -20, 0.2f, FLOAT_INFINITY},
                    DampCase{"SpeedCapped", 0, 20, 0, 0.3f, 5.0f},
                    DampCase{"TinySmoothTime", 0, 3, 0, 0.0f, FLOAT_INFINITY}),
    [](const testing::TestParamInfo<DampCase>& info) { return info.param.name; });

TEST(MathFunctions, SmoothDampReachesAboutTwoThirdsInOneSmoothTime) {
    // A critically damped spring with omega = 2 / smoothTime covers 1 - 3e^-2 (about 59%) of the
    // way after one smoothTime.
    float value = 0.0f;
    float velocity = 0.0f;
    // Thirty steps of 1/30 make one smoothTime, so omega times t is 2 and the formula gives about
    // 0.594.
    for (int frame = 0; frame < 30; ++frame) value = SmoothDamp(value, 1.0f, velocity, 1.0f, FRAME);
    EXPECT_NEAR(value, 1.0f - 3.0f * std::exp(-2.0f), 0.01f);
}

// With a zero time step, a velocity worked out as distance over time would be 0 / 0, so both the
// value and the velocity must come through unchanged.
TEST(MathFunctions, SmoothDampWithNoTimeStepStaysPut) {
    float velocity = 4.0f;
    EXPECT_EQ(SmoothDamp(2.0f, 10.0f, velocity, 0.3f, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 4.0f);
}

TEST(MathFunctions, SmoothDampVectorStaysOnTheLineAndStopsAtTheTarget) {
    const Vec3 target(3, 4, 0);
    Vec3 value(0, 0, 0);
    Vec3 velocity(0, 0, 0);
    for (int frame = 0; frame < 150; ++frame) {
        const Vec3 next = SmoothDamp(value, target, velocity, 0.3f, FRAME, 2.0f);
        ASSERT_LE(glm::length(next - value), 2.0f * FRAME * 1.001f + 1e-5f);
        // 4x - 3y is zero on the line from the origin to (3, 4). Capping x and y separately would
        // move both at the same speed and leave that line, so the cap has to apply to the length.
        ASSERT_NEAR(next.x * 4.0f - next.y * 3.0f, 0.0f, 1e-4f) << "left the line at frame " << frame;
        // The dot product turns positive once the point lies beyond the target as seen from the
        // origin.
        ASSERT_LE(glm::dot(next - target, target), 1e-4f) << "overshoot at frame " << frame;
        value = next;
    }
    EXPECT_NEAR(glm::length(value - target), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace Vantoro::Engine
