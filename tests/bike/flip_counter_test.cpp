/*
 * Checks how FlipCounter turns a series of frame orientations into numbered flips, from the pitch
 * reading and the counting thresholds up to whole jumps. A jump starts with Begin at the take-off
 * pose; Rotate then feeds Advance one airborne pose after another and keeps the steps that report
 * a flip. The counter carries its rotation from call to call, so each Rotate must start at the
 * angle where the last one ended. Positive rotation is a back flip, negative a front flip.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bike/flip_counter.h"
#include "engine/math/rotation.h"

namespace Vantoro::Gameplay::Bike {
namespace {
using Flip = FlipCounter::Flip;

// The frame pitched about the depth axis; positive degrees lift the nose (turn +z towards +y).
Engine::Quat Pitched(float degrees) { return Engine::AngleAxis(-degrees, {1.0f, 0.0f, 0.0f}); }

// Rotates the frame in the air by `total` degrees of pitch in steps of `step` and returns the
// flips reported along the way.
std::vector<FlipCounter::Step> Rotate(FlipCounter& counter, float start, float total, float step) {
    std::vector<FlipCounter::Step> flips;
    // Adding 0.5 rounds to the nearest whole number of steps, so 229.5 degrees in steps of 2
    // becomes 115 slightly smaller steps. The step must be positive; the sign of the total gives
    // the direction.
    const int steps = static_cast<int>(std::abs(total) / step + 0.5f);
    for (int i = 1; i <= steps; ++i) {
        // Each pose is worked out from the start, so rounding does not build up and the last one
        // lands on start plus total. Counting begins at 1 because the start pose is already known
        // to the counter.
        auto s = counter.Advance(Pitched(start + total * static_cast<float>(i) / steps), false);
        if (s.flip != Flip::None) flips.push_back(s);
    }
    return flips;
}

TEST(FlipCounter, PitchReadsTheNoseAngleInThePlayPlane) {
    EXPECT_NEAR(FlipCounter::Pitch(Pitched(0)), 0.0f, 1e-4f);
    EXPECT_NEAR(FlipCounter::Pitch(Pitched(30)), 30.0f, 1e-3f);
    EXPECT_NEAR(FlipCounter::Pitch(Pitched(-45)), -45.0f, 1e-3f);
}

TEST(FlipCounter, TurnsCountFrom231DegreesEitherWay) {
    struct Case { float angle; int count; };
    // The first turn counts at 231 degrees and the second a full 360 later, at 591, so 720 is
    // still two.
    for (auto [angle, count] : std::vector<Case>{{0, 0}, {230.9f, 0}, {231, 1}, {-230, 0}, {-231, -1},
                                                  {590, 1}, {591, 2}, {-591, -2}, {720, 2}}) {
        EXPECT_EQ(FlipCounter::TrickCount(angle), count) << angle;
    }
    // A step is taken the short way round: 190 becomes 190 - 360 = -170. Exactly 180 keeps its
    // sign.
    EXPECT_FLOAT_EQ(FlipCounter::WrapDelta(190), -170);
    EXPECT_FLOAT_EQ(FlipCounter::WrapDelta(-190), 170);
    EXPECT_FLOAT_EQ(FlipCounter::WrapDelta(180), 180);
}

TEST(FlipCounter, BackRotationOf230DegreesIsNothingAnd231IsOneBackFlip) {
    // With steps of 2 degrees, 232 passes the threshold only on its last step, and 229.5 stops
    // short of it.
    for (auto [degrees, flips] : std::vector<std::pair<float, size_t>>{{229.5f, 0}, {232.0f, 1}}) {
        FlipCounter counter;
        counter.Begin(Pitched(0));
        auto reported = Rotate(counter, 0, degrees, 2.0f);
        ASSERT_EQ(reported.size(), flips) << degrees;
        if (flips) {
            EXPECT_EQ(reported[0].flip, Flip::Back);
        }
    }
}

TEST(FlipCounter, TwoBackFlipsInOneJumpAreNumberedOneAndTwo) {
    FlipCounter counter;
    counter.Begin(Pitched(0));
    // The flips are reported at 234 and 594 degrees, the first multiples of 6 past 231 and 591.
    auto reported = Rotate(counter, 0, 720, 6.0f);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].flip, Flip::Back);
    EXPECT_EQ(reported[0].count, 1);
    EXPECT_EQ(reported[1].count, 2);
}

TEST(FlipCounter, AGroundContactBetweenFlipsRestartsTheNumbering) {
    FlipCounter counter;
    counter.Begin(Pitched(0));
    ASSERT_EQ(Rotate(counter, 0, -360, 6.0f).size(), 1u);
    // The contact pose is level, just where the full turn ended, so it adds no rotation. Without
    // the contact the second turn would run on to -720 and be reported as number two.
    counter.Advance(Pitched(0), true);
    auto second = Rotate(counter, 0, -360, 6.0f);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].flip, Flip::Front);
    EXPECT_EQ(second[0].count, 1);
}

TEST(FlipCounter, RotatingBackAfterACountedFlipReportsTheOppositeKind) {
    FlipCounter counter;
    counter.Begin(Pitched(0));
    ASSERT_EQ(Rotate(counter, 0, 240, 4.0f).size(), 1u);
    // The way back runs from 240 to 220 and drops under 231, so the count falls from 1 to 0. That
    // change is reported as a flip in the direction of the rotation.
    auto back = Rotate(counter, 240, -20, 2.0f);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].flip, Flip::Front);
}

}  // namespace
}  // namespace Vantoro::Gameplay::Bike
