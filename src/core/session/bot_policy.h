#pragma once
// How the play-testing bot rides, as a pure rule from what it reads of the bike and the ground
// ahead to the four keys it holds: throttle up to a speed that depends on what is coming, lift
// the front before an obstacle taller than a step, keep the frame parallel to the ground, level
// it in the air for the landing and back off before a drop.
#include "core/session/bot_knobs.h"

namespace Vantoro::Core {

struct BikeReading {
    float speed = 0.0f;       // along the track (+z), m/s
    float pitch = 0.0f;       // nose up positive, degrees
    float pitchRate = 0.0f;   // degrees per second
    bool frontGrounded = false;
    bool rearGrounded = false;
    float groundSlope = 0.0f;  // of the ground just ahead of the front wheel, degrees (up positive)
    // Metres from the front wheel to the first ground ahead higher than a step, or below 0: none.
    float obstacleAhead = -1.0f;
    // Metres that obstacle stands above the ground at its foot, at its highest.
    float obstacleHeight = 0.0f;
    // Metres the ground under the front wheel stands above the ground under the rear wheel: the
    // front is up on something the rear has still to be brought over.
    float frontRaised = 0.0f;
    float wheelRadius = 0.35f;  // of the front wheel, m
    // Metres from the front wheel to the first edge ahead deeper than a drop, or below 0: none.
    float dropAhead = -1.0f;
    // Metres from the front wheel to the first hole ahead whose far side comes back up, or below 0.
    float gapAhead = -1.0f;
    // Whether there is any ground below the bike within reach of the rays.
    bool groundBelow = true;

    bool grounded() const { return frontGrounded || rearGrounded; }
};

struct BotControls {
    bool throttle = false, brake = false, leanBack = false, leanForward = false;
    friend bool operator==(const BotControls&, const BotControls&) = default;
};

class BotPolicy {
public:
    static BotControls Decide(const BikeReading& bike, const BotKnobs& knobs);

private:
    static float SpeedLimit(const BikeReading& bike, const BotKnobs& knobs);
    static bool Lifting(const BikeReading& bike, const BotKnobs& knobs);
    static bool TallObstacle(const BikeReading& bike, const BotKnobs& knobs);
    static bool RearToBringOver(const BikeReading& bike, const BotKnobs& knobs);
    static void Lean(float error, float deadBand, BotControls& c);
};

}  // namespace Vantoro::Core
