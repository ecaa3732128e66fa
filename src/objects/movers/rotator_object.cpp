/*
 * Swings the carried body between the unit's own angle and the angle towards its handle. Attach
 * records both angles and the resting pose; each fixed step measures the turn from that rest, and
 * at the target ChangeDirection either stops or reverses the motor.
 */
#include "objects/movers/rotator_object.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math_functions.h"
#include "engine/physics/hinge_joint.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "objects/level_object_settings_rotator.h"
#include "objects/movers/hinge_drive.h"
#include "objects/movers/unit_angles.h"

namespace Vantoro::Objects {

void RotatorObject::Attach(const ProbeResult& found) {
    auto* s = GetComponent<LevelObjectSettingsRotator>();
    const Engine::Transform* handle = s ? s->GetDrager() : nullptr;
    startRotation = UnitAngles::XRotation(transform().rotation());
    endRotation = handle ? UnitAngles::Towards(transform().position(), handle->position()) : startRotation;
    ShowEditObjects(false);
    if (!AttachHinge(found)) return;
    // Taken before UpdateDirection, which already measures the current angle against it.
    restRelative_ = HingeDrive::Relative(*hinge());
    active = s ? s->autoStart : true;
    direction = 1;
    autoStop = s && s->autoStop;
    speed = s ? s->speed : 0.0f;
    time = 0.0f;
    totalTime = s ? s->time : 0.0f;
    firstUpdate = true;
    UpdateDirection();
    if (active) StartRotator();
    else StopRotator();
}

float RotatorObject::CurrentRotation() const {
    const Engine::HingeJoint* h = hinge();
    // The sum is not wrapped: a start of 170 and a turn of 30 give 200, so compare it through
    // DeltaAngle.
    return startRotation + (h ? HingeDrive::Turned(*h, restRelative_) : 0.0f);
}

void RotatorObject::UpdateDirection() {
    targetRotation = direction >= 1 ? endRotation : startRotation;
    targetSpeed = direction >= 1 ? speed : -speed;
    initialAngle = CurrentRotation();
    // Measured afresh, so the first step after a start does not count older movement as its own.
    lastRotation_ = initialAngle;
    // An end at -90 becomes 270, the same angle on the circle.
    if (targetRotation < 0.0f) targetRotation += 360.0f;
    if (auto* h = hinge()) HingeDrive::SetMotor(*h, motorForce, targetSpeed);
}

void RotatorObject::StartRotator() {
    UpdateDirection();
    TurnUnit::StartRotator();
}

void RotatorObject::FixedUpdate() {
    if (freezed || !active) return;
    KeepCarriedAwake();
    const float dt = engine().time().fixedDeltaTime();
    firstUpdate = false;
    if (TimeUp(dt)) return;
    const float now = CurrentRotation();
    const float left = Engine::DeltaAngle(now, targetRotation);
    // Gravity may swing it faster than its motor: an end passed within the last step counts too.
    const float moved = std::fabs(Engine::DeltaAngle(lastRotation_, now));
    lastRotation_ = now;
    // At 30 degrees per second and a step of 0.02 the window is 0.6 degrees; if the body swung 2
    // degrees in that step, it widens to 2. A fixed window could be stepped over.
    if (std::fabs(left) < std::max(std::fabs(dt * targetSpeed), moved)) ChangeDirection();
    FollowCarriage();
}

void RotatorObject::ChangeDirection() {
    if (autoStop) {
        active = false;
        StopRotator();
        return;
    }
    direction = -direction;
    UpdateDirection();
}

}  // namespace Vantoro::Objects
