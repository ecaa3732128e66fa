#include "core/session/bot_policy.h"

#include <algorithm>
#include <cmath>

namespace Vantoro::Core {
namespace {
// How far ahead, in seconds of riding, the bot starts slowing for a drop or an obstacle.
constexpr float SLOW_DOWN_LEAD = 1.2f;
// Degrees the nose may stand above the ground before the throttle is let go, so it does not loop out.
constexpr float NOSE_HIGH = 45.0f;
constexpr float MAX_LANDING_SLOPE = 25.0f;
// Below this speed, m/s, a bike on its front wheel alone is perched rather than riding a nose wheelie.
constexpr float PERCHED_SPEED = 1.0f;
}  // namespace

float BotPolicy::SpeedLimit(const BikeReading& bike, const BotKnobs& knobs) {
    const float cruise = knobs.targetSpeed * (1.0f + 0.5f * knobs.aggression);
    const float careful = knobs.targetSpeed * (0.4f + 0.3f * knobs.aggression);
    const float soon = std::max(1.0f, bike.speed) * SLOW_DOWN_LEAD + 1.0f;
    // A gap is crossed at speed: nothing ahead of it may slow the bike down.
    if (bike.gapAhead >= 0.0f && bike.gapAhead < soon) return cruise;
    float limit = cruise;
    if (bike.dropAhead >= 0.0f && bike.dropAhead < soon) limit = std::min(limit, careful);
    if (bike.obstacleAhead >= 0.0f && bike.obstacleAhead < soon)
        limit = std::min(limit, TallObstacle(bike, knobs) ? knobs.hopSpeed : knobs.climbSpeed);
    return limit;
}

bool BotPolicy::TallObstacle(const BikeReading& bike, const BotKnobs& knobs) {
    return bike.obstacleAhead >= 0.0f && bike.obstacleHeight > knobs.hopHeight * bike.wheelRadius;
}

bool BotPolicy::Lifting(const BikeReading& bike, const BotKnobs& knobs) {
    if (!bike.grounded() || bike.obstacleAhead < 0.0f) return false;
    const float lead = TallObstacle(bike, knobs) ? knobs.hopLead : knobs.liftLead;
    return bike.obstacleAhead < 0.3f + std::max(0.0f, bike.speed) * lead;
}

bool BotPolicy::RearToBringOver(const BikeReading& bike, const BotKnobs& knobs) {
    return bike.grounded() && bike.frontRaised > knobs.bringOverRise * bike.wheelRadius;
}

void BotPolicy::Lean(float error, float deadBand, BotControls& c) {
    c.leanForward = error > deadBand;
    c.leanBack = error < -deadBand;
}

BotControls BotPolicy::Decide(const BikeReading& bike, const BotKnobs& knobs) {
    BotControls c;
    const float limit = SpeedLimit(bike, knobs);
    c.throttle = bike.speed < limit;
    c.brake = bike.grounded() && bike.speed > limit * 1.3f + 0.5f;
    const float damped = bike.pitch + knobs.leanDamping * bike.pitchRate;
    if (!bike.grounded()) {
        // Level for the landing, the nose a little up so the rear wheel touches first.
        Lean(damped - std::clamp(bike.groundSlope, -MAX_LANDING_SLOPE, MAX_LANDING_SLOPE) - 5.0f, knobs.airDeadBand, c);
        return c;
    }
    if (RearToBringOver(bike, knobs)) {
        // The front is up on a tall obstacle: the weight goes over the bars, so the frame pivots
        // on the front wheel and the rear comes up after it, driven on.
        c.throttle = true;
        c.brake = false;
        c.leanForward = true;
        c.leanBack = false;
        return c;
    }
    if (Lifting(bike, knobs)) {
        // Wheelie up to the lift angle with the throttle open; lean forward only if it overshoots.
        const float pitch = TallObstacle(bike, knobs) ? knobs.hopPitch : knobs.liftPitch;
        c.throttle = true;
        c.brake = false;
        Lean(damped - pitch, knobs.liftDeadBand, c);
        c.leanForward = damped > pitch + 2.0f * knobs.liftDeadBand;
        return c;
    }
    if (bike.frontGrounded && !bike.rearGrounded && std::abs(bike.speed) < PERCHED_SPEED) {
        // Perched on a crest with the rear wheel hanging: throw the weight forward to roll over it.
        c.leanForward = true;
        c.leanBack = false;
        return c;
    }
    Lean(damped - bike.groundSlope, knobs.leanDeadBand, c);
    if (bike.pitch - bike.groundSlope > NOSE_HIGH) c.throttle = false;
    return c;
}

}  // namespace Vantoro::Core
