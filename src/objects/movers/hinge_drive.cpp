#include "objects/movers/hinge_drive.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Objects {

Engine::HingeJoint& HingeDrive::Attach(Engine::Rigidbody& base, Engine::Rigidbody& target) {
    auto* joint = base.sceneObject().AddComponent<Engine::HingeJoint>();
    joint->SetAxis({1.0f, 0.0f, 0.0f});
    joint->SetConnectedBody(&target);
    joint->SetEnablePreprocessing(false);
    return *joint;
}

// The hinge measures the base turning against the carried body; the carried body turns the other way.
void HingeDrive::SetMotor(Engine::HingeJoint& joint, float motorForce, float targetSpeed) {
    Engine::JointMotor motor = joint.motor();
    const Engine::Rigidbody* carried = joint.connectedBody();
    motor.force = (carried ? carried->mass() : 1.0f) * motorForce;
    motor.targetVelocity = -targetSpeed;
    joint.SetMotor(motor);
}

void HingeDrive::Start(Engine::HingeJoint& joint, float motorForce, float targetSpeed) {
    joint.SetUseLimits(false);
    SetMotor(joint, motorForce, targetSpeed);
    joint.SetUseMotor(true);
}

void HingeDrive::Stop(Engine::HingeJoint& joint) {
    const float angle = joint.angle();
    joint.SetLimits({angle, angle + 0.01f});
    joint.SetUseLimits(true);
    joint.SetUseMotor(false);
}

Engine::Quat HingeDrive::Relative(const Engine::HingeJoint& joint) {
    const Engine::Quat base = joint.transform().rotation();
    const Engine::Rigidbody* carried = joint.connectedBody();
    return glm::inverse(base) * (carried ? carried->transform().rotation() : base);
}

// Read from the bodies rather than the joint, so the angle means the same whatever frame the joint
// measures in.
float HingeDrive::Turned(const Engine::HingeJoint& joint, Engine::Quat rest) {
    const Engine::Quat turn = Relative(joint) * glm::inverse(rest);
    float degrees = 2.0f * std::atan2(turn.x, turn.w) * 57.29578f;
    if (degrees > 180.0f) degrees -= 360.0f;
    if (degrees <= -180.0f) degrees += 360.0f;
    return degrees;
}

}  // namespace Vantoro::Objects
