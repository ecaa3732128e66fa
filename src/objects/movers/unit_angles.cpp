/*
 * Reads angles in the y–z plane with atan2 and turns them into degrees.
 */
#include "objects/movers/unit_angles.h"

#include <cmath>

namespace Vantoro::Objects {

namespace {
constexpr float DEGREES = 57.29578f;
}

float UnitAngles::XRotation(Engine::Quat rotation) {
    const Engine::Vec3 forward = rotation * Engine::Vec3(0.0f, 0.0f, 1.0f);
    return -std::atan2(forward.y, forward.z) * DEGREES;
}

float UnitAngles::Towards(Engine::Vec3 from, Engine::Vec3 to) { return -std::atan2(to.y - from.y, to.z - from.z) * DEGREES; }

// Straight up (1, 0) gives 180 - (90 + 90) = 0; along the track (0, 1) gives 90.
float UnitAngles::UprightTowards(float y, float z) { return 180.0f - (std::atan2(y, z) * DEGREES + 90.0f); }

}  // namespace Vantoro::Objects
