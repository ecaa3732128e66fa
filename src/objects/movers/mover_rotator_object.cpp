/*
 * Combines two motions: the travel along the path and a motorised hinge that spins the load on the
 * carriage. Attach builds the hinge and loads the spin settings; each fixed step then counts the
 * spin's delay or time before it travels. active gates both motions but moveStoped only the
 * travel, so a timed spin can outlast the journey.
 */
#include "objects/movers/mover_rotator_object.h"

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "objects/level_object_settings_mover_rotator.h"
#include "objects/movers/hinge_drive.h"

namespace Vantoro::Objects {

void MoverRotatorObject::DeclareFields(Engine::FieldList<MoverRotatorObject>& f) {
    f.Include(&TravelUnit::DeclareFields);
    f.Field("motorForce", &MoverRotatorObject::motorForce, "Spin strength per kilogram of what is carried");
}

// Null before attaching and after Reset, so callers test the result.
Engine::HingeJoint* MoverRotatorObject::hinge() const { return dynamic_cast<Engine::HingeJoint*>(joint.get()); }

void MoverRotatorObject::Attach(const ProbeResult& found) {
    Engine::Rigidbody* body = rb.get();
    if (!found.target || !body) {
        sceneObject().SetActive(false);
        return;
    }
    joint = &HingeDrive::Attach(*body, *found.target);
    ShowEditObjects(false);
    StartTravel();
    moveStoped = false;
    if (auto* s = GetComponent<LevelObjectSettingsMoverRotator>()) {
        rotateSpeed = s->rotateSpeed;
        rotateTimeTotal = s->rotateTime;
        rotateDelay = s->rotateDelay;
    }
    rotateTime = 0.0f;
    // A unit still waiting for its toggle or delay holds the load locked rather than letting it
    // swing.
    if (active && rotateDelay <= 0.0f) StartRotator();
    else StopRotator();
}

void MoverRotatorObject::FixedUpdate() {
    if (freezed || !active) return;
    KeepCarriedAwake();
    const float dt = engine().time().fixedDeltaTime();
    StepSpin(dt);
    if (!moveStoped) StepTravel(dt);
}

void MoverRotatorObject::StepSpin(float dt) {
    // The delay counts down in the field itself: 0.05 with steps of 0.02 starts the spin on the
    // third step. That step does not count towards the spin time.
    if (rotateDelay > 0.0f) {
        rotateDelay -= dt;
        if (rotateDelay <= 0.0f) StartRotator();
    } else if (rotateTimeTotal > 0.0f && rotateTime < rotateTimeTotal) {
        rotateTime += dt;
        if (rotateTime >= rotateTimeTotal) StopRotator();
    }
}

void MoverRotatorObject::ChangeDirection() {
    if (!autoStop) return;
    moveStoped = true;
    // A timed spin runs on to its own end; one without a limit stops with the travel.
    if (rotateTimeTotal <= 0.0f) StopRotator();
}

// Changes the motor's speed without touching the hinge's limits or switching the motor on.
void MoverRotatorObject::UpdateDirection() {
    targetSpeed = rotateSpeed;
    if (auto* h = hinge()) HingeDrive::SetMotor(*h, motorForce, targetSpeed);
}

void MoverRotatorObject::StartRotator() {
    targetSpeed = rotateSpeed;
    if (auto* h = hinge()) HingeDrive::Start(*h, motorForce, targetSpeed);
}

void MoverRotatorObject::StopRotator() {
    if (auto* h = hinge()) HingeDrive::Stop(*h);
}

void MoverRotatorObject::ActivateByToggle() {
    if (!hinge()) return;
    active = true;
    // A remaining delay starts counting from the toggle, because the fixed step does nothing until
    // active is set.
    if (rotateDelay <= 0.0f) StartRotator();
}

void MoverRotatorObject::Reset() {
    DriveUnit::Reset();
    DropJoint(joint);
    PlaceDrivenBodyAtRest();
}

}  // namespace Vantoro::Objects
