/*
 * Checks the two-bone limb solver by rebuilding the limb from the rotations it returns and
 * measuring where the joints end up. The reach tests make a straight hanging limb with Limb, solve
 * it as an arm or a leg, and let Pose turn the result back into joint positions and bone
 * directions. Targets are chosen against the two bone lengths: within reach, too far, too near,
 * and exactly on the root, where finite rotations are all that is asked for.
 */
#include <gtest/gtest.h>

#include "bike/rider/two_bone_solver.h"
#include "engine/math/rotation.h"

namespace Vantoro::Gameplay::Rider {
namespace {

using Engine::Quat;
using Engine::Vec3;

constexpr float UPPER = 0.3f;
// With bones of 0.3 and 0.25 the end can lie between 0.05 (folded) and 0.55 (straight) from the
// root; the targets below are picked around these two distances.
constexpr float LOWER = 0.25f;

// Where the solved chain puts its joints: bones lie along their local -x.
struct Chain {
    Vec3 mid, end;
    Vec3 upperDirection, lowerDirection;
};
Chain Pose(const TwoBonePose& pose, const TwoBoneResult& result) {
    const Quat upper = pose.rootParentRotation * result.rootLocal;
    // midLocal is relative to the upper bone, so it is applied after the upper bone's world
    // rotation, not straight onto the parent's.
    const Quat lower = upper * result.midLocal;
    Chain c;
    c.upperDirection = upper * Vec3(-1, 0, 0);
    c.lowerDirection = lower * Vec3(-1, 0, 0);
    c.mid = pose.root + c.upperDirection * UPPER;
    c.end = c.mid + c.lowerDirection * LOWER;
    return c;
}

TwoBonePose Limb(Vec3 target, Vec3 hint, Quat parent = Quat(1, 0, 0, 0)) {
    TwoBonePose pose;
    pose.root = Vec3(0.1f, 1.0f, 0.0f);
    pose.mid = pose.root + Vec3(0, -UPPER, 0);
    pose.end = pose.mid + Vec3(0, -LOWER, 0);
    pose.target = target;
    pose.hint = hint;
    pose.rootParentRotation = parent;
    return pose;
}

TEST(TwoBoneSolverTest, InReachTheEndLandsOnTheTargetBendingTowardsTheHint) {
    struct Case {
        const char* name;
        bool arm;
        Vec3 target;
        Vec3 hint;
        Quat parent;
    };
    const Case cases[] = {
        {"an arm reaching forward, elbow down", true, Vec3(0.1f, 0.8f, 0.4f), Vec3(0.1f, 0.3f, 0.1f), Quat(1, 0, 0, 0)},
        {"a leg reaching down, knee forward", false, Vec3(0.1f, 0.55f, 0.1f), Vec3(0.1f, 1.0f, 1.0f), Quat(1, 0, 0, 0)},
        {"under a turned parent", true, Vec3(0.3f, 0.7f, 0.3f), Vec3(0.6f, 1.0f, -0.2f),
         Engine::QuatFromEuler(Vec3(30, 60, 10))},
        {"a leg with the knee out to the side", false, Vec3(0.2f, 0.6f, 0.0f), Vec3(1.0f, 0.8f, 0.0f), Quat(1, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TwoBonePose pose = Limb(c.target, c.hint, c.parent);
        const Chain chain = Pose(pose, SolveTwoBone(pose, LimbSide::For(c.arm)));
        EXPECT_LT(glm::distance(chain.end, c.target), 1e-3f);
        // The middle joint sits on the hint's side of the line from root to target.
        const Vec3 line = glm::normalize(c.target - pose.root);
        // Removes the part of p that runs along the root-to-target line. What remains points
        // sideways from the line, so a positive dot product of two such offsets means both points
        // lie on the same side.
        auto offLine = [&](Vec3 p) { const Vec3 d = p - pose.root; return d - line * glm::dot(d, line); };
        EXPECT_GT(glm::dot(offLine(chain.mid), offLine(c.hint)), 0.0f);
    }
}

TEST(TwoBoneSolverTest, OutOfReachStraightensAtTheTargetAndTooCloseFolds) {
    struct Case {
        const char* name;
        bool arm;
        Vec3 target;
        float lowerAgainstUpper;  // cosine between the two bones: 1 straight, -1 folded
    };
    // From the root at (0.1, 1.0, 0) the far targets are about 2 away, well over 0.55. The near
    // ones are about 0.028 and 0.036 away, under the 0.05 a fully folded limb still spans.
    const Case cases[] = {
        {"arm beyond its reach", true, Vec3(0.1f, 1.2f, 2.0f), 1.0f},
        {"leg beyond its reach", false, Vec3(1.5f, -0.5f, 0.2f), 1.0f},
        {"arm target on the shoulder", true, Vec3(0.1f, 1.02f, 0.02f), -1.0f},
        {"leg target closer than the bones' difference", false, Vec3(0.1f, 0.97f, 0.02f), -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TwoBonePose pose = Limb(c.target, Vec3(0.1f, 1.0f, 1.0f));
        const Chain chain = Pose(pose, SolveTwoBone(pose, LimbSide::For(c.arm)));
        EXPECT_NEAR(glm::dot(chain.upperDirection, chain.lowerDirection), c.lowerAgainstUpper, 1e-4f);
        EXPECT_NEAR(glm::dot(chain.upperDirection, glm::normalize(c.target - pose.root)), 1.0f, 1e-4f)
            << "the upper bone points at the target";
    }
}

TEST(TwoBoneSolverTest, ATargetOnTheRootGivesAPoseNotNaN) {
    TwoBonePose pose = Limb(Vec3(0.1f, 1.0f, 0.0f), Vec3(0.1f, 1.0f, 1.0f));
    pose.mid = pose.root + Vec3(0, -UPPER, 0);
    // Equal bones fold to a length of exactly 0, so a target on the root is not caught by a
    // minimum distance, and the direction to it has no length to normalise.
    pose.end = pose.mid + Vec3(0, -UPPER, 0);  // equal bones: no "too close" margin
    const TwoBoneResult r = SolveTwoBone(pose, LimbSide::For(true));
    for (const Quat q : {r.rootLocal, r.midLocal})
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(q[i]));
}

}  // namespace
}  // namespace Vantoro::Gameplay::Rider
