/*
 * Hangs a driven body on a motorised hinge and starts, times and stops its motor. AttachHinge
 * picks the base body and creates the joint that the start and stop calls work on; Reset undoes
 * this. When the base is a mover's carriage, FollowCarriage keeps the unit's own position on it.
 */
#include "objects/movers/turn_unit.h"

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "objects/level_object_settings_mover.h"
#include "objects/movers/hinge_drive.h"
#include "objects/movers/travel_unit.h"

namespace Vantoro::Objects {

void TurnUnit::DeclareFields(Engine::FieldList<TurnUnit>& f) {
    f.Include(&DriveUnit::DeclareFields);
    f.Field("motorForce", &TurnUnit::motorForce, "Turning strength per kilogram of what is turned");
}

// Null when there is no joint or it is of another kind, so callers test the result before use.
Engine::HingeJoint* TurnUnit::hinge() const { return dynamic_cast<Engine::HingeJoint*>(joint.get()); }

bool TurnUnit::AttachHinge(const ProbeResult& found) {
    TravelUnit* mover = found.mover ? found.mover->GetComponent<TravelUnit>() : nullptr;
    if (!found.target) return false;
    // A mover counts only if it has a carriage; otherwise the hinge hangs on the unit's own body.
    isAttachedToMover = mover && mover->carriage();
    if (isAttachedToMover) {
        baseBody = mover->carriage();
        mover->SetUseFixedJoint(false);
    } else {
        baseBody = rb;
    }
    Engine::Rigidbody* base = baseBody.get();
    if (!base) return false;
    joint = &HingeDrive::Attach(*base, *found.target);
    return true;
}

void TurnUnit::StartRotator() {
    if (auto* h = hinge()) HingeDrive::Start(*h, motorForce, targetSpeed);
}

void TurnUnit::StopRotator() {
    if (auto* h = hinge()) HingeDrive::Stop(*h);
}

void TurnUnit::ActivateByToggle() {
    if (!hinge()) return;
    active = true;
    StartRotator();
}

// A totalTime of 0 or less means no limit, and time is then not counted. With a limit of 1 and
// steps of 0.25, the fourth call stops the motor and returns true.
bool TurnUnit::TimeUp(float dt) {
    if (totalTime <= 0.0f) return false;
    time += dt;
    if (time < totalTime) return false;
    StopRotator();
    active = false;
    return true;
}

void TurnUnit::FollowCarriage() {
    if (!isAttachedToMover) return;
    if (Engine::Rigidbody* base = baseBody.get()) transform().SetPosition(base->transform().position());
}

// The joint is dropped before the driven body is put back, so the hinge no longer ties it to the
// base.
void TurnUnit::Reset() {
    DriveUnit::Reset();
    DropJoint(joint);
    PlaceDrivenBodyAtRest();
    baseBody = {};
    isAttachedToMover = false;
}

}  // namespace Vantoro::Objects
