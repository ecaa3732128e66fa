/*
 * Welds the found body to the carriage and steps the travel while the unit is active and not
 * frozen. With autoStop, a change of direction clears active and so ends the motion.
 */
#include "objects/movers/mover_object.h"

#include "engine/physics/fixed_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

namespace Vantoro::Objects {

void MoverObject::Attach(const ProbeResult& found) {
    if (!found.target) {
        sceneObject().SetActive(false);
        return;
    }
    Engine::Rigidbody* body = rb.get();
    if (useFixedJoint && body) {
        auto* joint = body->sceneObject().AddComponent<Engine::FixedJoint>();
        joint->SetConnectedBody(found.target);
        joint->SetEnablePreprocessing(false);
        fixedJoint = joint;
    }
    ShowEditObjects(false);
    StartTravel();
}

void MoverObject::FixedUpdate() {
    if (freezed || !active) return;
    KeepCarriedAwake();
    StepTravel(engine().time().fixedDeltaTime());
}

void MoverObject::ChangeDirection() {
    if (autoStop) active = false;
}

void MoverObject::ActivateByToggle() { active = true; }

// Switching the weld off releases the load at once; switching it on takes effect at the next
// Attach.
void MoverObject::SetUseFixedJoint(bool value) {
    useFixedJoint = value;
    if (!value) DropJoint(fixedJoint);
}

void MoverObject::Reset() {
    DriveUnit::Reset();
    // Dropped before the carriage jumps back, or the weld would still tie the load to it.
    DropJoint(fixedJoint);
    useFixedJoint = true;
    PlaceDrivenBodyAtRest();
}

}  // namespace Vantoro::Objects
