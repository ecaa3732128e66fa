#pragma once
// The pitch torques of leaning: a push of the rider's weight that stops adding once the bike
// turns faster than the lean rate cap, doubled in the air when it works against the turn, and
// the air damping that slows a free rotation when no lean is held.
namespace Vantoro::Engine {
class Rigidbody;
}

namespace Vantoro::Gameplay::Bike {

struct LeanTuning {
    float fullMass = 1.0f;
    float maxLeanVelocity = 90.0f;   // degrees per second
    float minAngSpeed = 1.0f;        // degrees per second
    float oppositeLeanKoef = 2.0f;
    float maxLeanAutoStop = 1.0f;
};

class LeanForces {
public:
    // `direction` > 0 leans back (nose up), < 0 forward; its size is the lean strength.
    static void ApplyLeanForce(Engine::Rigidbody& body, float direction, bool useOpposite, const LeanTuning& tuning);
    static void ApplyStopLeanForce(Engine::Rigidbody& body, const LeanTuning& tuning);
};

}  // namespace Vantoro::Gameplay::Bike
