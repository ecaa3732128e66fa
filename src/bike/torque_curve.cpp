#include "bike/torque_curve.h"

namespace Vantoro::Gameplay::Bike {

float TorqueCurve::Factor(float speed, float speedLimit) {
    if (!(speed < speedLimit)) return 0.0f;
    const float c = speed * 2.5f / speedLimit + 0.5f;
    // Single precision on purpose: with c = 0.5 at standstill and 3 at the limit this is 1 and 0.
    constexpr float NINTH = 1.0f / 9.0f;
    constexpr float RANGE = 35.0f / 9.0f;
    return (1.0f / (c * c) - NINTH) / RANGE;
}

}  // namespace Vantoro::Gameplay::Bike
