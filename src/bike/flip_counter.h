#pragma once
// Counts the flips of one jump from the bike frame's rotation, frame by frame. The pitch is taken
// in the play plane (y-z) and accumulated, so several turns add up; a flip counts once the rotation
// passes 231 degrees beyond a whole number of turns. A ground contact starts a new jump.
#include "engine/math/math_types.h"

namespace Vantoro::Gameplay::Bike {

class FlipCounter {
public:
    enum class Flip { None, Back, Front };
    struct Step {
        Flip flip = Flip::None;
        int count = 0;  // the flip's number of its kind in this jump (1, 2, ...)
    };

    // The first frame of monitoring.
    void Begin(Engine::Quat frameRotation);
    // One frame: either wheel on the ground resets the jump; otherwise the pitch change since the
    // last frame is added and a flip is reported when the whole-turn count changes.
    Step Advance(Engine::Quat frameRotation, bool onTheGround);

    float angle() const { return angle_; }
    int backflipCount() const { return backflipCount_; }
    int frontflipCount() const { return frontflipCount_; }

    // The pitch of a rotation in degrees: the angle of its forward axis in the y-z plane.
    static float Pitch(Engine::Quat rotation);
    // A pitch change folded into (-180, 180].
    static float WrapDelta(float delta);
    // The whole-turn count of an accumulated angle, a turn counting from 231 degrees.
    static int TrickCount(float angle);

private:
    void ResetJump(Engine::Quat frameRotation);

    float angle_ = 0.0f;
    int backflipCount_ = 0;
    int frontflipCount_ = 0;
    int lastTrickCount_ = 0;
    Engine::Quat lastRotation_ = Engine::QUAT_IDENTITY;
};

}  // namespace Vantoro::Gameplay::Bike
