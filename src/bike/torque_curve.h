#pragma once
// The drive's torque by speed: full torque at standstill falling along 1/c² to the least torque at
// the speed limit, and nothing beyond it. Kept apart from the motor so the curve can be checked
// on its own.
namespace Vantoro::Gameplay::Bike {

class TorqueCurve {
public:
    // The share of the torque range above the least torque, 1 at standstill, 0 at `speedLimit`.
    static float Factor(float speed, float speedLimit);
    static float Torque(float speed, float speedLimit, float minTorque, float maxTorque) {
        return minTorque + (maxTorque - minTorque) * Factor(speed, speedLimit);
    }
};

}  // namespace Vantoro::Gameplay::Bike
