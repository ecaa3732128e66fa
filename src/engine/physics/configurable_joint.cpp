#include "engine/physics/configurable_joint.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/assets/template_fields.h"
#include "engine/math/rotation.h"
#include "engine/physics/bullet_convert.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {

constexpr float FREE_LOWER = 1.0f;  // a lower limit above the upper one leaves an axis free
constexpr float FREE_UPPER = -1.0f;

void ReadDrive(const TemplateFields& fields, const char* name, JointDrive& drive) {
    const auto group = fields.Group(name);
    if (!group) return;
    drive.positionSpring = group->Float("positionSpring", drive.positionSpring);
    drive.positionDamper = group->Float("positionDamper", drive.positionDamper);
    drive.maximumForce = group->Float("maximumForce", drive.maximumForce);
}

void ReadMotion(const TemplateFields& fields, const char* name, ConfigurableJointMotion& motion) {
    if (!fields.Has(name)) return;
    const std::string text = fields.String(name);
    static constexpr const char* NAMES[] = {"Locked", "Limited", "Free"};
    for (int i = 0; i < 3; ++i)
        if (text == NAMES[i]) {
            motion = static_cast<ConfigurableJointMotion>(i);
            return;
        }
    Log::Error("ConfigurableJoint::ApplyFields", "{} '{}' is not Locked, Limited or Free", name, text);
}

}  // namespace

void ConfigurableJoint::SetSecondaryAxis(Vec3 axis) {
    if (glm::length(axis) < 1e-6f) {
        Log::Error("ConfigurableJoint::SetSecondaryAxis", "'{}': the axis must not be zero", sceneObject().name());
        return;
    }
    secondaryAxis_ = glm::normalize(axis);
    FramesChanged();
}

void ConfigurableJoint::SetLinearMotion(Axis axis, ConfigurableJointMotion motion) {
    linearMotion_[axis] = motion;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularMotion(Axis axis, ConfigurableJointMotion motion) {
    angularMotion_[axis] = motion;
    SettingsChanged();
}

void ConfigurableJoint::SetLinearLimit(float limit) {
    linearLimit_ = std::fabs(limit);
    SettingsChanged();
}

void ConfigurableJoint::SetAngularXLimits(float low, float high) {
    lowAngularXLimit_ = std::min(low, high);
    highAngularXLimit_ = std::max(low, high);
    SettingsChanged();
}

void ConfigurableJoint::SetAngularYLimit(float limit) {
    angularYLimit_ = std::fabs(limit);
    SettingsChanged();
}

void ConfigurableJoint::SetAngularZLimit(float limit) {
    angularZLimit_ = std::fabs(limit);
    SettingsChanged();
}

void ConfigurableJoint::SetLinearDrive(Axis axis, const JointDrive& drive) {
    linearDrives_[axis] = drive;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularXDrive(const JointDrive& drive) {
    angularXDrive_ = drive;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularYZDrive(const JointDrive& drive) {
    angularYZDrive_ = drive;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetPosition(Vec3 position) {
    targetPosition_ = position;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetVelocity(Vec3 velocity) {
    targetVelocity_ = velocity;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetRotation(Quat rotation) {
    targetRotation_ = glm::normalize(rotation);
    SettingsChanged();
}

void ConfigurableJoint::SetTargetAngularVelocity(Vec3 velocity) {
    targetAngularVelocity_ = velocity;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetRotationLocal(Quat localRotation, Quat startLocalRotation) {
    // The change from the start rotation, taken in this object's frame, then seen from the joint frame.
    const Quat basis = JointBasis();
    SetTargetRotation(glm::inverse(basis) * glm::inverse(startLocalRotation) * localRotation * basis);
}

void ConfigurableJoint::SetTargetRotationLocal(Quat localRotation) {
    SetTargetRotationLocal(localRotation, builtLocalRotation());
}

void ConfigurableJoint::ConfigureDrive(btGeneric6DofSpring2Constraint& c, int index, const JointDrive& drive,
                                       float target, float targetSpeed) {
    const bool spring = drive.positionSpring > 0.0f || drive.positionDamper > 0.0f;
    c.enableSpring(index, spring);
    c.setStiffness(index, drive.positionSpring, false);
    c.setDamping(index, drive.positionDamper, false);
    c.setEquilibriumPoint(index, target);
    const bool motor = targetSpeed != 0.0f && drive.positionDamper > 0.0f;
    c.enableMotor(index, motor);
    c.setTargetVelocity(index, targetSpeed);
    c.setMaxMotorForce(index, std::min(drive.maximumForce, drive.positionDamper * std::fabs(targetSpeed)));
}

void ConfigurableJoint::ConfigureLinear(btGeneric6DofSpring2Constraint& c, int axis) const {
    switch (linearMotion_[axis]) {
        case ConfigurableJointMotion::Locked: c.setLimit(axis, 0.0f, 0.0f); break;
        case ConfigurableJointMotion::Limited: c.setLimit(axis, -linearLimit_, linearLimit_); break;
        case ConfigurableJointMotion::Free: c.setLimit(axis, FREE_LOWER, FREE_UPPER); break;
    }
    ConfigureDrive(c, axis, linearDrives_[axis], targetPosition_[axis], targetVelocity_[axis]);
}

void ConfigurableJoint::ConfigureAngular(btGeneric6DofSpring2Constraint& c, int axis, Vec3 targetAngles) const {
    const float low = axis == X ? lowAngularXLimit_ : -(axis == Y ? angularYLimit_ : angularZLimit_);
    const float high = axis == X ? highAngularXLimit_ : (axis == Y ? angularYLimit_ : angularZLimit_);
    switch (angularMotion_[axis]) {
        case ConfigurableJointMotion::Locked: c.setLimit(3 + axis, 0.0f, 0.0f); break;
        case ConfigurableJointMotion::Limited: c.setLimit(3 + axis, glm::radians(low), glm::radians(high)); break;
        case ConfigurableJointMotion::Free: c.setLimit(3 + axis, FREE_LOWER, FREE_UPPER); break;
    }
    const JointDrive& drive = axis == X ? angularXDrive_ : angularYZDrive_;
    // Bullet's angular motors turn the other way round from the angles it measures.
    ConfigureDrive(c, 3 + axis, drive, targetAngles[axis], -targetAngularVelocity_[axis]);
}

void ConfigurableJoint::Configure(btGeneric6DofSpring2Constraint& c) const {
    // The constraint measures its angles as x-y-z Euler angles of the relative rotation.
    btVector3 angles;
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBullet(targetRotation_)), angles);
    for (int axis = 0; axis < 3; ++axis) ConfigureLinear(c, axis);
    for (int axis = 0; axis < 3; ++axis) ConfigureAngular(c, axis, ToVec3(angles));
}

void ConfigurableJoint::ApplyJointFields(const TemplateFields& fields) {
    const Vec3 secondary = fields.Vector3("secondaryAxis", secondaryAxis_);
    if (glm::length(secondary) > 1e-6f) secondaryAxis_ = glm::normalize(secondary);
    ReadMotion(fields, "xMotion", linearMotion_[X]);
    ReadMotion(fields, "yMotion", linearMotion_[Y]);
    ReadMotion(fields, "zMotion", linearMotion_[Z]);
    ReadMotion(fields, "angularXMotion", angularMotion_[X]);
    ReadMotion(fields, "angularYMotion", angularMotion_[Y]);
    ReadMotion(fields, "angularZMotion", angularMotion_[Z]);
    linearLimit_ = std::fabs(fields.Float("linearLimit", linearLimit_));
    // Ordered as the setter orders them: Bullet would read a low limit above the high one as free.
    const float low = fields.Float("lowAngularXLimit", lowAngularXLimit_);
    const float high = fields.Float("highAngularXLimit", highAngularXLimit_);
    lowAngularXLimit_ = std::min(low, high);
    highAngularXLimit_ = std::max(low, high);
    angularYLimit_ = std::fabs(fields.Float("angularYLimit", angularYLimit_));
    angularZLimit_ = std::fabs(fields.Float("angularZLimit", angularZLimit_));
    ReadDrive(fields, "xDrive", linearDrives_[X]);
    ReadDrive(fields, "yDrive", linearDrives_[Y]);
    ReadDrive(fields, "zDrive", linearDrives_[Z]);
    ReadDrive(fields, "angularXDrive", angularXDrive_);
    ReadDrive(fields, "angularYZDrive", angularYZDrive_);
    targetPosition_ = fields.Vector3("targetPosition", targetPosition_);
    targetVelocity_ = fields.Vector3("targetVelocity", targetVelocity_);
    if (fields.Has("targetRotation")) targetRotation_ = QuatFromEuler(fields.Vector3("targetRotation", VEC3_ZERO));
    targetAngularVelocity_ = fields.Vector3("targetAngularVelocity", targetAngularVelocity_);
}

}  // namespace Vantoro::Engine
