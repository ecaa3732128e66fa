/*
 * Adds up the pitch change of each airborne frame and compares the resulting turn count with that
 * of the frame before. Begin sets the reference rotation, Advance does the work once per frame,
 * and ground contact clears the angle and all counts.
 */
#include "bike/flip_counter.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace Vantoro::Gameplay::Bike {
namespace {
constexpr int COUNTED_TURN_DEGREES = 231;
}  // namespace

float FlipCounter::Pitch(Engine::Quat rotation) {
    const Engine::Vec3 forward = rotation * Engine::Vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(forward.y, forward.z));
}

float FlipCounter::WrapDelta(float delta) {
    // Removes whole turns so that crossing the atan2 seam gives the short way round: -350 becomes
    // 10, and 350 becomes -10.
    float wrapped = std::clamp(delta - std::floor(delta / 360.0f) * 360.0f, 0.0f, 360.0f);
    return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

int FlipCounter::TrickCount(float angle) {
    const int whole = static_cast<int>(angle);  // toward zero
    const int turns = whole / 360;
    const int rest = whole % 360;
    // An angle of 590 leaves a rest of 230 and counts 1; 591 counts 2. Negative angles mirror
    // this.
    if (rest >= COUNTED_TURN_DEGREES) return turns + 1;
    if (rest <= -COUNTED_TURN_DEGREES) return turns - 1;
    return turns;
}

void FlipCounter::ResetJump(Engine::Quat frameRotation) {
    lastRotation_ = frameRotation;
    angle_ = 0.0f;
    backflipCount_ = frontflipCount_ = lastTrickCount_ = 0;
}

void FlipCounter::Begin(Engine::Quat frameRotation) { ResetJump(frameRotation); }

FlipCounter::Step FlipCounter::Advance(Engine::Quat frameRotation, bool onTheGround) {
    if (onTheGround) {
        ResetJump(frameRotation);
        return {};
    }
    // Last minus current, so a rising nose lowers the angle and counts towards a backflip.
    angle_ += WrapDelta(Pitch(lastRotation_) - Pitch(frameRotation));
    const int count = TrickCount(angle_);
    Step step;
    if (count < lastTrickCount_) step = {Flip::Back, ++backflipCount_};
    else if (count > lastTrickCount_) step = {Flip::Front, ++frontflipCount_};
    lastRotation_ = frameRotation;
    lastTrickCount_ = count;
    return step;
}

}  // namespace Vantoro::Gameplay::Bike
