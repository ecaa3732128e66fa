/*
 * Awake chooses between hinge motor and direct spin once, and FixedUpdate acts only on the direct
 * one, leaving kinematic bodies alone.
 */
#include "objects/hazards/rigid_body_rotate.h"

#include "engine/scene/transform.h"

namespace Vantoro::Objects {

void RigidBodyRotate::DeclareFields(Engine::FieldList<RigidBodyRotate>& f) {
    f.Field("angularVelocity", &RigidBodyRotate::angularVelocity,
            "Spin in the object's axes, radians per second (x in degrees per second for a hinge motor)");
}

void RigidBodyRotate::Awake() {
    rb_ = GetComponent<Engine::Rigidbody>();
    hinge_ = GetComponent<Engine::HingeJoint>();
    auto* hinge = hinge_.get();
    useHinge_ = hinge != nullptr;
    if (!hinge) return;
    Engine::JointMotor motor = hinge->motor();
    motor.targetVelocity = angularVelocity.x;
    motor.freeSpin = true;
    hinge->SetMotor(motor);
    hinge->SetUseMotor(true);
}

void RigidBodyRotate::FixedUpdate() {
    auto* body = rb_.get();
    if (useHinge_ || !body || body->isKinematic()) return;
    // The body takes its spin in world axes, so the vector is converted again each step as the
    // object turns: after a quarter turn about z, a spin about its own x points along world y.
    body->SetAngularVelocity(transform().TransformDirection(angularVelocity));
}

}  // namespace Vantoro::Objects
