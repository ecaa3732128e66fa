/*
 * Solves the limb as a triangle whose sides are the two bone lengths and the distance from root to
 * target. The law of cosines gives the bend at the middle joint and the tilt of the upper bone
 * away from the target line, while the hint sets the plane of the bend. Lengths are measured from
 * the pose passed in, and no state is kept between calls.
 */
#include "bike/rider/two_bone_solver.h"

#include <algorithm>
#include <cmath>

#include "engine/math/rotation.h"

namespace Vantoro::Gameplay::Rider {

using Engine::Quat;
using Engine::Vec3;

LimbSide LimbSide::For(bool armOrLeg) {
    return armOrLeg ? LimbSide{-90.0f, Vec3(-90.0f, 0.0f, 0.0f), -1} : LimbSide{90.0f, Vec3(-270.0f, 0.0f, 0.0f), 1};
}

namespace {

// Rounding can push the ratio slightly past 1 or -1, where asin would return NaN.
float AsinDegrees(float ratio) { return glm::degrees(std::asin(std::clamp(ratio, -1.0f, 1.0f))); }

}  // namespace

TwoBoneResult SolveTwoBone(const TwoBonePose& pose, const LimbSide& side, Vec3 rootFix) {
    const float g = glm::distance(pose.root, pose.target);
    const float h = glm::distance(pose.root, pose.mid);
    const float l = glm::distance(pose.mid, pose.end);
    const Quat base = Engine::LookRotation(pose.target - pose.root, pose.hint - pose.root);

    TwoBoneResult result;
    Vec3 rootCorrection;
    // A target on the root folds the limb; a chain without length can only point.
    if (g < std::fabs(h - l) || (g <= 1e-6f && h > 0.0f)) {
        result.midLocal = Engine::QuatFromEuler(Vec3(pose.midLocalEuler.x, 180.0f, pose.midLocalEuler.z));
        rootCorrection = Vec3(0.0f, -270.0f, 0.0f);
    } else if (g > h + l || h <= 1e-6f || l <= 1e-6f) {
        result.midLocal = Engine::QuatFromEuler(Vec3(pose.midLocalEuler.x, 0.0f, pose.midLocalEuler.z));
        rootCorrection = Vec3(0.0f, -270.0f, 0.0f);
    } else {
        // The ratio is the cosine of the joint's inner angle, so its asin is 90 degrees minus that
        // angle. With h = l = 1 and g = 2 it is -1, giving -90, and both LimbSide cases then add
        // up to 0: a straight limb.
        const float midAngle = AsinDegrees((h * h + l * l - g * g) / (2.0f * h * l));
        result.midLocal = Engine::AngleAxis(side.fixAngle + static_cast<float>(side.switchSide) * midAngle, Engine::VEC3_UP);
        const float rootAngle = AsinDegrees((h * h + g * g - l * l) / (2.0f * h * g));
        rootCorrection = Vec3(rootFix.x, rootFix.y, rootAngle + rootFix.z);
    }
    const Quat root = base * Engine::QuatFromEuler(rootCorrection) * Engine::AngleAxis(side.twistFix.x, Engine::VEC3_RIGHT);
    // Takes the world rotation into the parent's space.
    result.rootLocal = glm::normalize(glm::inverse(pose.rootParentRotation) * root);
    return result;
}

}  // namespace Vantoro::Gameplay::Rider
