/*
 * Turns a signed lean strength into a torque about x, or brakes the remaining spin when asked to
 * stop leaning. Nothing is stored between calls, and the tunings in degrees are converted to the
 * body's rad/s first.
 */
#include "bike/lean_forces.h"

#include "engine/math/math_functions.h"
#include "engine/physics/rigidbody.h"

namespace Vantoro::Gameplay::Bike {

using Engine::DEG_TO_RAD;
using Engine::Vec3;

void LeanForces::ApplyLeanForce(Engine::Rigidbody& body, float direction, bool useOpposite, const LeanTuning& tuning) {
    const float w = body.angularVelocity().x;
    const float cap = tuning.maxLeanVelocity * DEG_TO_RAD;
    // A negative direction pushes x spin upwards, so only the upper cap matters here. At 90
    // degrees per second the cap is about 1.571 rad/s; the write also clears y and z spin.
    if (direction < 0.0f && w > cap) {
        body.SetAngularVelocity(Vec3(cap, 0.0f, 0.0f));
        return;
    }
    if (direction > 0.0f && w < -cap) {
        body.SetAngularVelocity(Vec3(-cap, 0.0f, 0.0f));
        return;
    }
    float factor = 1.0f;
    const float still = tuning.minAngSpeed * DEG_TO_RAD;
    if (useOpposite && ((direction > 0.0f && w > still) || (direction < 0.0f && w < -still)))
        factor = tuning.oppositeLeanKoef;
    body.AddTorque(Vec3(factor * (-tuning.fullMass * direction), 0.0f, 0.0f));
}

void LeanForces::ApplyStopLeanForce(Engine::Rigidbody& body, const LeanTuning& tuning) {
    const float w = body.angularVelocity().x;
    const float still = tuning.minAngSpeed * DEG_TO_RAD;
    // Between the two thresholds no torque is added, so the damping does not push back and forth
    // around zero.
    if (w < -still)
        body.AddTorque(Vec3(tuning.fullMass * tuning.maxLeanAutoStop, 0.0f, 0.0f));
    else if (w > still)
        body.AddTorque(Vec3(-tuning.fullMass * tuning.maxLeanAutoStop, 0.0f, 0.0f));
}

}  // namespace Vantoro::Gameplay::Bike
