/*
 * Maps hinge settings onto a Bullet 6-DOF constraint with five axes locked and one angular axis
 * free, limited, motorised or sprung. Each setter stores its value and passes it on through
 * SettingsChanged, so a live constraint is reconfigured in place and keeps its rest pose. Degrees
 * are used on the outside and converted to radians at the Bullet calls. BeforeStep refreshes the
 * force of a free-spinning motor, since that depends on the current speed.
 */
#include "engine/physics/hinge_joint.h"

#include <type_traits>

#include <btBulletDynamicsCommon.h>

#include "engine/assets/component_fields.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {

constexpr int HINGE_AXIS = 3;  // angular x of the joint frame

}  // namespace

void HingeJoint::SetUseMotor(bool use) {
    useMotor_ = use;
    SettingsChanged();
}

void HingeJoint::SetMotor(const JointMotor& motor) {
    motor_ = motor;
    SettingsChanged();
}

void HingeJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    SettingsChanged();
}

void HingeJoint::SetLimits(const JointLimits& limits) {
    limits_ = limits;
    SettingsChanged();
}

void HingeJoint::SetUseSpring(bool use) {
    useSpring_ = use;
    SettingsChanged();
}

void HingeJoint::SetSpring(const JointSpring& spring) {
    spring_ = spring;
    SettingsChanged();
}

float HingeJoint::angle() const {
    auto* c = constraint();
    if (!c) return 0.0f;
    // getAngle returns the value cached by the last calculation, so the transforms are brought up
    // to date first.
    c->calculateTransforms();
    return glm::degrees(c->getAngle(0));
}

float HingeJoint::velocity() const {
    auto* c = constraint();
    if (!c) return 0.0f;
    const btVector3 axisWorld = c->getCalculatedTransformB().getBasis().getColumn(0);
    // Body B is this joint's own body and A the connected one (see Joint::Build), so B minus A is
    // the speed of this body relative to the other.
    const btVector3 relative = c->getRigidBodyB().getAngularVelocity() - c->getRigidBodyA().getAngularVelocity();
    return glm::degrees(relative.dot(axisWorld));
}

float HingeJoint::MotorForceNow() const {
    if (!motor_.freeSpin) return motor_.force;
    // A free-spinning motor only pushes towards its speed; faster than that it lets the hinge run.
    const float speed = velocity();
    // With a target of 90, a speed of 100 gets no force and 60 gets the full force; with a target
    // of -90, a speed of -100 gets none.
    const bool atSpeed = motor_.targetVelocity >= 0.0f ? speed >= motor_.targetVelocity : speed <= motor_.targetVelocity;
    return atSpeed ? 0.0f : motor_.force;
}

void HingeJoint::Configure(btGeneric6DofSpring2Constraint& c) const {
    for (int axis = 0; axis < 3; ++axis) c.setLimit(axis, 0.0f, 0.0f);
    c.setLimit(4, 0.0f, 0.0f);
    c.setLimit(5, 0.0f, 0.0f);
    // The two limits may be given in either order: 30 and -10 become -10 to 30.
    if (useLimits_)
        c.setLimit(HINGE_AXIS, glm::radians(std::min(limits_.min, limits_.max)), glm::radians(std::max(limits_.min, limits_.max)));
    else
        c.setLimit(HINGE_AXIS, 1.0f, -1.0f);  // lower above upper: free
    c.enableMotor(HINGE_AXIS, useMotor_);
    // Bullet's angular motors turn the other way round from the angles it measures.
    c.setTargetVelocity(HINGE_AXIS, -glm::radians(motor_.targetVelocity));
    // Build stores the constraint before it calls Configure, so a speed read in here already comes
    // from the new constraint.
    c.setMaxMotorForce(HINGE_AXIS, MotorForceNow());
    // The motor takes precedence: the spring stays off while useMotor_ is set, though its values
    // are still handed over.
    c.enableSpring(HINGE_AXIS, useSpring_ && !useMotor_);
    c.setStiffness(HINGE_AXIS, spring_.spring, false);
    c.setDamping(HINGE_AXIS, spring_.damper, false);
    c.setEquilibriumPoint(HINGE_AXIS, glm::radians(spring_.targetPosition));
}

void HingeJoint::BeforeStep(btGeneric6DofSpring2Constraint& c) const {
    // A motor without freeSpin keeps the constant force that Configure gave it.
    if (useMotor_ && motor_.freeSpin) c.setMaxMotorForce(HINGE_AXIS, MotorForceNow());
}

void HingeJoint::DeclareFields(FieldList<HingeJoint>& f) {
    f.Include(&Joint::DeclareFields);
    f.Field("useMotor", &HingeJoint::useMotor_, "Drives the hinge with the motor");
    f.Field("useLimits", &HingeJoint::useLimits_, "Keeps the angle inside the limits");
    f.Field("useSpring", &HingeJoint::useSpring_, "Pulls the angle towards the spring's target");
    f.Group("motor", &HingeJoint::motor_, "The motor", [](FieldList<JointMotor>& m) {
        m.Field("targetVelocity", &JointMotor::targetVelocity, "Degrees per second");
        m.Field("force", &JointMotor::force, "Largest torque it may use", FieldRange{0.0f, FIELD_MAX});
        m.Field("freeSpin", &JointMotor::freeSpin, "Only drives, never brakes");
    });
    f.Group("limits", &HingeJoint::limits_, "The angle's limits", [](FieldList<JointLimits>& l) {
        l.Field("min", &JointLimits::min, "Lowest angle in degrees");
        l.Field("max", &JointLimits::max, "Highest angle in degrees");
    });
    f.Group("spring", &HingeJoint::spring_, "The spring", [](FieldList<JointSpring>& s) {
        s.Field("spring", &JointSpring::spring, "Stiffness", FieldRange{0.0f, FIELD_MAX});
        s.Field("damper", &JointSpring::damper, "Damping", FieldRange{0.0f, FIELD_MAX});
        s.Field("targetPosition", &JointSpring::targetPosition, "Angle it pulls towards, in degrees");
    });
}

}  // namespace Vantoro::Engine
