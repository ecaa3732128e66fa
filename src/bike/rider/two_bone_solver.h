#pragma once
// The two-bone solve shared by the kinematic and the physical limb chains: given where a limb's
// three bones stand, a target for its end and a hint for its middle joint, the local rotations of
// the upper and lower bone. A limb's bones lie along their local −x; the middle joint bends about
// the upper bone's local y, towards the hint. Out of reach the limb straightens at the target; too
// close it folds.
#include "engine/math/math_types.h"

namespace Vantoro::Gameplay::Rider {

// The side constants of a chain: arms and legs bend opposite ways.
struct LimbSide {
    float fixAngle = 0.0f;
    Engine::Vec3 twistFix{0.0f};
    int switchSide = 1;
    static LimbSide For(bool armOrLeg);
};

struct TwoBonePose {
    Engine::Vec3 root;             // upper bone, world
    Engine::Vec3 mid;              // lower bone, world
    Engine::Vec3 end;              // hand or foot, world
    Engine::Vec3 target;           // where the end should go
    Engine::Vec3 hint;             // where the middle joint should point
    Engine::Quat rootParentRotation{1.0f, 0.0f, 0.0f, 0.0f};  // world rotation of the upper bone's parent
    Engine::Vec3 midLocalEuler{0.0f};  // the lower bone's current local Euler angles (kept in x and z when straight or folded)
};

struct TwoBoneResult {
    Engine::Quat rootLocal{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Quat midLocal{1.0f, 0.0f, 0.0f, 0.0f};
};

inline constexpr Engine::Vec3 ROOT_FIX{0.0f, -270.0f, -90.0f};

TwoBoneResult SolveTwoBone(const TwoBonePose& pose, const LimbSide& side, Engine::Vec3 rootFix = ROOT_FIX);

}  // namespace Vantoro::Gameplay::Rider
