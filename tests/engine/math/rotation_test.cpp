/*
 * Checks the quaternion helpers: building rotations from Euler angles, an axis or a viewing
 * direction, reading Euler angles back, and blending, measuring and limiting turns. All angles are
 * in degrees. Most tests either rotate a known axis and compare the vector, or compare two whole
 * rotations by the angle between them; the Euler tables supply the cases worked by hand.
 */
#include "engine/math/rotation.h"

#include <gtest/gtest.h>

#include "engine/math/vector_functions.h"

namespace Vantoro::Engine {
namespace {

constexpr float TOLERANCE = 1e-4f;

void ExpectVecNear(Vec3 actual, Vec3 expected, float tolerance = TOLERANCE) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares by angle and not by component, because q and -q are the same rotation.
void ExpectSameRotation(Quat actual, Quat expected) { EXPECT_LT(Angle(actual, expected), 0.01f); }

struct EulerMapping {
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

// Worked by hand from the rotation matrices: +x turns y towards z, +y turns z towards x, +z
// turns x towards y, and the combined cases only come out this way when z applies first, then x, then y.
const EulerMapping EULER_MAPPINGS[] = {
    {{90, 0, 0}, VEC3_FORWARD, {0, -1, 0}},
    {{90, 0, 0}, VEC3_UP, {0, 0, 1}},
    {{-90, 0, 0}, VEC3_FORWARD, {0, 1, 0}},
    {{30, 0, 0}, VEC3_FORWARD, {0, -0.5f, 0.8660254f}},
    {{0, 90, 0}, VEC3_FORWARD, {1, 0, 0}},
    {{0, 90, 0}, VEC3_RIGHT, {0, 0, -1}},
    {{0, 0, 90}, VEC3_RIGHT, {0, 1, 0}},
    {{0, 0, 90}, VEC3_UP, {-1, 0, 0}},
    {{90, 90, 0}, VEC3_FORWARD, {0, -1, 0}},
    {{90, 90, 0}, VEC3_UP, {1, 0, 0}},
    {{0, 90, 90}, VEC3_RIGHT, {0, 1, 0}},
    {{90, 0, 90}, VEC3_RIGHT, {0, 0, 1}},
    {{90, 90, 90}, VEC3_RIGHT, {1, 0, 0}},
};

TEST(Rotation, EulerAnglesMapAxesAsWorkedByHand) {
    for (const EulerMapping& c : EULER_MAPPINGS) {
        SCOPED_TRACE(testing::Message() << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        // For (90, 90, 0), x first takes forward to -y, which y then leaves alone. With y first,
        // forward would go to +x and stay there, so this row fails if the order changes.
        ExpectVecNear(QuatFromEuler(c.euler) * c.input, c.expected);
    }
}

TEST(Rotation, AngleAxisIsThePlainAxisRotation) {
    ExpectVecNear(AngleAxis(90, VEC3_RIGHT) * VEC3_FORWARD, {0, -1, 0});
    // The axis has length 3 and must be normalised first. The zero axis below has no direction and
    // gives no rotation.
    ExpectVecNear(AngleAxis(90, Vec3(0, 3, 0)) * VEC3_FORWARD, {1, 0, 0});
    ExpectSameRotation(AngleAxis(45, VEC3_ZERO), QUAT_IDENTITY);
}

struct EulerReadBack {
    Vec3 euler;
    Vec3 expected;  // the form EulerFromQuat reports
};

// At x = 90, y and z turn about the same line and only y - z counts: 30 - 40 = -10, read as 350.
// At x = -90 their sum counts: 30 + 40 = 70. Whole turns drop out, so 400 becomes 40 and 725
// becomes 5.
const EulerReadBack EULER_READ_BACKS[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{10, 20, 30}, {10, 20, 30}},
    {{-10, -20, -30}, {350, 340, 330}},
    {{89, 10, 20}, {89, 10, 20}},
    {{180, 0, 0}, {0, 180, 180}},      // x is always read back within [-90, 90]
    {{90, 30, 0}, {90, 30, 0}},        // gimbal lock: z reads 0 ...
    {{90, 30, 40}, {90, 350, 0}},      // ... and y absorbs z
    {{-90, 30, 40}, {270, 70, 0}},
    {{400, 725, -3}, {40, 5, 357}},
};

TEST(Rotation, EulerFromQuatReadsBackInZeroTo360) {
    for (const EulerReadBack& c : EULER_READ_BACKS) {
        SCOPED_TRACE(testing::Message() << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        const Quat q = QuatFromEuler(c.euler);
        const Vec3 read = EulerFromQuat(q);
        ExpectVecNear(read, c.expected, 0.02f);
        // The angles read back may differ from those put in, as for (180, 0, 0), but they must
        // rebuild the same rotation.
        ExpectSameRotation(QuatFromEuler(read), q);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(read[axis], 0.0f);
            // The upper bound is strict: adding 360 to a tiny negative angle can round to exactly
            // 360.0f, which has to be read as 0.
            EXPECT_LT(read[axis], 360.0f);
        }
    }
}

TEST(Rotation, EulerFromQuatAcceptsUnnormalisedInput) {
    const Quat q = QuatFromEuler({10, 20, 30});
    // The Quat constructor takes w first. Scaling all four parts keeps the rotation but gives a
    // length of 3, which the conversion must divide out.
    ExpectVecNear(EulerFromQuat(Quat(q.w * 3, q.x * 3, q.y * 3, q.z * 3)), {10, 20, 30}, 0.02f);
}

struct LookCase {
    Vec3 forward, up;
    Vec3 expectedEuler;
};

// In the last row the up direction is +x. A z turn of 90 takes y to -x, so it needs 270 to bring y
// to +x.
const LookCase LOOK_CASES[] = {
    {VEC3_FORWARD, VEC3_UP, {0, 0, 0}},
    {VEC3_RIGHT, VEC3_UP, {0, 90, 0}},
    {{0, 0, -1}, VEC3_UP, {0, 180, 0}},
    {{0, -1, 0}, VEC3_FORWARD, {90, 0, 0}},
    {{-1, 0, 0}, VEC3_UP, {0, 270, 0}},   // the play camera: on +x looking along -x
    {{0, 0, 2}, {0, 1, 1}, {0, 0, 0}},    // lengths and a tilted up do not matter
    {VEC3_FORWARD, VEC3_RIGHT, {0, 0, 270}},
};

TEST(Rotation, LookRotationPointsLocalZAlongForward) {
    for (const LookCase& c : LOOK_CASES) {
        SCOPED_TRACE(testing::Message() << "forward (" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z << ")");
        const Quat look = LookRotation(c.forward, c.up);
        ExpectSameRotation(look, QuatFromEuler(c.expectedEuler));
        // forward may have any non-zero length in the table, while a rotated unit vector keeps
        // length 1, hence the normalise.
        ExpectVecNear(look * VEC3_FORWARD, glm::normalize(c.forward));
    }
}

TEST(Rotation, PlayCameraSeesTheTrackRunToTheRight) {
    const Quat camera = LookRotation({-1, 0, 0}, VEC3_UP);
    ExpectVecNear(camera * VEC3_RIGHT, VEC3_FORWARD);
    ExpectVecNear(camera * VEC3_UP, VEC3_UP);
}

TEST(Rotation, LookRotationDegenerateInputs) {
    ExpectSameRotation(LookRotation(VEC3_ZERO, VEC3_UP), QUAT_IDENTITY);
    // With forward parallel to up, their cross product is zero and the roll is undefined. The test
    // fixes only the direction and the unit length, not a particular roll.
    const Quat straightUp = LookRotation(VEC3_UP, VEC3_UP);
    ExpectVecNear(straightUp * VEC3_FORWARD, VEC3_UP);
    EXPECT_NEAR(glm::length(straightUp), 1.0f, 1e-5f);
}

TEST(Rotation, SlerpFollowsTheShorterArcAndClampsT) {
    const Quat quarterTurn = AngleAxis(90, VEC3_UP);
    ExpectSameRotation(Slerp(QUAT_IDENTITY, quarterTurn, 0.5f), AngleAxis(45, VEC3_UP));
    ExpectSameRotation(Slerp(QUAT_IDENTITY, quarterTurn, 0.25f), AngleAxis(22.5f, VEC3_UP));
    ExpectSameRotation(Slerp(QUAT_IDENTITY, quarterTurn, 2.0f), quarterTurn);
    ExpectSameRotation(Slerp(QUAT_IDENTITY, quarterTurn, -1.0f), QUAT_IDENTITY);
    // The negated quaternion is the same quarter turn, but blending to it without flipping its
    // sign would go 270 degrees the other way, and halfway would be -135 instead of 45.
    const Quat negated(-quarterTurn.w, -quarterTurn.x, -quarterTurn.y, -quarterTurn.z);
    ExpectSameRotation(Slerp(QUAT_IDENTITY, negated, 0.5f), AngleAxis(45, VEC3_UP));
    // At so small an angle the usual slerp formula divides by a sine close to zero.
    ExpectSameRotation(Slerp(QUAT_IDENTITY, AngleAxis(0.01f, VEC3_UP), 0.5f), AngleAxis(0.005f, VEC3_UP));
}

TEST(Rotation, AnglesBetweenRotations) {
    EXPECT_NEAR(Angle(QUAT_IDENTITY, AngleAxis(90, VEC3_RIGHT)), 90.0f, TOLERANCE);
    // A turn of 270 is the same as 90 the other way, and Angle reports the shorter one.
    EXPECT_NEAR(Angle(QUAT_IDENTITY, AngleAxis(270, VEC3_RIGHT)), 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(AngleAxis(10, VEC3_UP), AngleAxis(10, VEC3_UP)), 0.0f, TOLERANCE);
}

TEST(Rotation, RotateTowardsStepsByAtMostTheGivenAngle) {
    const Quat target = AngleAxis(90, VEC3_UP);
    ExpectSameRotation(RotateTowards(QUAT_IDENTITY, target, 30), AngleAxis(30, VEC3_UP));
    // A limit of 200 exceeds the 90 degrees left, so the result stops at the target. In the next
    // check no angle is left, so a fraction of limit over angle would divide by zero.
    ExpectSameRotation(RotateTowards(QUAT_IDENTITY, target, 200), target);
    ExpectSameRotation(RotateTowards(target, target, 5), target);
}

}  // namespace
}  // namespace Vantoro::Engine
