#pragma once
// What the play-testing bot reads each frame: the bike's speed, pitch and pitch rate and wheel
// contacts, and the ground ahead of the front wheel from a row of downward ray casts (looking at
// the level only, not at the bike and rider), turned into the slope ahead and the distances to
// the first obstacle taller than a step and the first drop deeper than the knobs allow.
#include "core/session/bot_knobs.h"
#include "core/session/bot_policy.h"
#include "engine/math/math_types.h"

namespace Vantoro::Engine {
class PhysicsQueries;
}

namespace Vantoro::Core {

class RiddenBike;

class BotSenses {
public:
    explicit BotSenses(const BotKnobs& knobs) : knobs_(knobs) {}
    // False when the bike is not (yet) there to be read.
    bool Read(const RiddenBike& bike, const Engine::PhysicsQueries* queries, float dt, BikeReading& out);
    // Forget the last pitch (a new bike or a restart), so no rate is made up across the jump.
    void Reset() { havePitch_ = false; }
    // The ground ahead of the front wheel at `frontWheel`, looking further the faster `out.speed`:
    // sets the slope, the obstacle, drop and gap distances and whether there is ground below.
    void ReadGround(const Engine::PhysicsQueries& queries, Engine::Vec3 frontWheel, BikeReading& out) const;
    // How far the ground under the front wheel stands above the ground under the rear wheel.
    static void ReadRise(const Engine::PhysicsQueries& queries, Engine::Vec3 frontWheel, Engine::Vec3 rearWheel,
                         BikeReading& out);

private:
    const BotKnobs& knobs_;
    float lastPitch_ = 0.0f;
    bool havePitch_ = false;
};

}  // namespace Vantoro::Core
