/*
 * Turns a joint's motions, limits, drives and targets into the settings of one Bullet six-axis
 * spring constraint, and declares the same data as named fields. The setters store a value and
 * then report a change of settings, or a change of frame for the secondary axis. Configure reads
 * the stored members and writes them to the constraint, where indices 0 to 2 are the linear axes
 * and 3 to 5 the angular ones. The field setters write the members directly, without that report,
 * so they repeat the clean-up that the public setters do.
 */
#include "engine/physics/configurable_joint.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/assets/component_fields.h"
#include "engine/math/rotation.h"
#include "engine/physics/bullet_convert.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {

// Only the order of the two matters, so they serve linear and angular axes alike. Both lie within
// pi of zero, so Bullet's wrapping of angular limits leaves that order intact.
constexpr float FREE_LOWER = 1.0f;  // a lower limit above the upper one leaves an axis free
constexpr float FREE_UPPER = -1.0f;

const std::vector<std::pair<std::string, ConfigurableJointMotion>> MOTION_NAMES = {
    {"Locked", ConfigurableJointMotion::Locked},
    {"Limited", ConfigurableJointMotion::Limited},
    {"Free", ConfigurableJointMotion::Free}};

// Shared by the three linear and two angular drives, so all five carry the same sub-fields with
// zero as the lower bound.
void DeclareDrive(FieldList<JointDrive>& d) {
    d.Field("positionSpring", &JointDrive::positionSpring, "Pull towards the target", FieldRange{0.0f, FIELD_MAX});
    d.Field("positionDamper", &JointDrive::positionDamper, "Damping of the pull", FieldRange{0.0f, FIELD_MAX});
    d.Field("maximumForce", &JointDrive::maximumForce, "Largest force the drive may use", FieldRange{0.0f, FIELD_MAX});
}

}  // namespace

void ConfigurableJoint::SetSecondaryAxis(Vec3 axis) {
    // Normalizing a zero vector would divide by zero, so such an axis is refused and the previous
    // one stays.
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
    // Limits are applied as -limit to +limit. A stored -0.5 would give a lower bound of 0.5 above
    // an upper bound of -0.5, which Bullet reads as a free axis.
    linearLimit_ = std::fabs(limit);
    SettingsChanged();
}

void ConfigurableJoint::SetAngularXLimits(float low, float high) {
    // Accepts the bounds in either order: (30, -20) is stored as -20 to 30.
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
    // GLM turns a zero quaternion into the identity here, which means the rest orientation.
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
    // Read from the right: joint frame to object frame, the turn since the start, then back to the
    // joint frame. Going from 30 to 50 degrees about the object's y leaves a 20 degree turn, which
    // becomes a turn about x if the joint's x lies along that y. Equal rotations give the
    // identity.
    SetTargetRotation(glm::inverse(basis) * glm::inverse(startLocalRotation) * localRotation * basis);
}

void ConfigurableJoint::SetTargetRotationLocal(Quat localRotation) {
    SetTargetRotationLocal(localRotation, builtLocalRotation());
}

// Splits one drive over two Bullet mechanisms on the same index: a damped spring for the target
// position and a motor for the target speed.
void ConfigurableJoint::ConfigureDrive(btGeneric6DofSpring2Constraint& c, int index, const JointDrive& drive,
                                       float target, float targetSpeed) {
    // A damper alone also needs the spring switched on, because Bullet applies damping as part of
    // it; with zero stiffness it only resists motion.
    const bool spring = drive.positionSpring > 0.0f || drive.positionDamper > 0.0f;
    c.enableSpring(index, spring);
    // The false here and below turns off Bullet's own limiting of stiffness and damping, so the
    // values act as given.
    c.setStiffness(index, drive.positionSpring, false);
    c.setDamping(index, drive.positionDamper, false);
    c.setEquilibriumPoint(index, target);
    const bool motor = targetSpeed != 0.0f && drive.positionDamper > 0.0f;
    c.enableMotor(index, motor);
    c.setTargetVelocity(index, targetSpeed);
    // The motor gets the force the damper would give at a speed error equal to the target speed,
    // capped by the drive. Damper 10 and speed 2 give 20, or 15 if the maximum is 15. The absolute
    // value matters because angular speeds arrive negated.
    c.setMaxMotorForce(index, std::min(drive.maximumForce, drive.positionDamper * std::fabs(targetSpeed)));
}

void ConfigurableJoint::ConfigureLinear(btGeneric6DofSpring2Constraint& c, int axis) const {
    switch (linearMotion_[axis]) {
        case ConfigurableJointMotion::Locked: c.setLimit(axis, 0.0f, 0.0f); break;
        // A limit of 0, the default, makes both bounds equal, so the axis then behaves as locked.
        case ConfigurableJointMotion::Limited: c.setLimit(axis, -linearLimit_, linearLimit_); break;
        case ConfigurableJointMotion::Free: c.setLimit(axis, FREE_LOWER, FREE_UPPER); break;
    }
    ConfigureDrive(c, axis, linearDrives_[axis], targetPosition_[axis], targetVelocity_[axis]);
}

void ConfigurableJoint::ConfigureAngular(btGeneric6DofSpring2Constraint& c, int axis, Vec3 targetAngles) const {
    // Only x has separate bounds; y and z mirror one limit, so 40 becomes -40 to 40. These are
    // degrees until the Limited case converts them.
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
    // At 90 degrees either way about y the split between x and z is not unique; Bullet then puts
    // the whole turn in x and sets z to zero.
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBullet(targetRotation_)), angles);
    for (int axis = 0; axis < 3; ++axis) ConfigureLinear(c, axis);
    for (int axis = 0; axis < 3; ++axis) ConfigureAngular(c, axis, ToVec3(angles));
}

void ConfigurableJoint::DeclareFields(FieldList<ConfigurableJoint>& f) {
    f.Include(&Joint::DeclareFields);
    f.Field<Vec3>(
        "secondaryAxis", &ConfigurableJoint::secondaryAxis,
        [](ConfigurableJoint& j, Vec3 axis) {
            // A near-zero axis is skipped without a log message, keeping the earlier value.
            if (glm::length(axis) > 1e-6f) j.secondaryAxis_ = glm::normalize(axis);
        },
        "The joint frame's second axis in local space");
    static constexpr const char* LINEAR[] = {"xMotion", "yMotion", "zMotion"};
    static constexpr const char* ANGULAR[] = {"angularXMotion", "angularYMotion", "angularZMotion"};
    // The loop index matches the Axis enum and is captured by value, so each accessor keeps its
    // own axis.
    for (int axis = 0; axis < 3; ++axis) {
        f.Choice<ConfigurableJointMotion>(
            LINEAR[axis], [axis](const ConfigurableJoint& j) { return j.linearMotion_[axis]; },
            [axis](ConfigurableJoint& j, ConfigurableJointMotion m) { j.linearMotion_[axis] = m; }, MOTION_NAMES,
            "Movement along this axis");
        f.Choice<ConfigurableJointMotion>(
            ANGULAR[axis], [axis](const ConfigurableJoint& j) { return j.angularMotion_[axis]; },
            [axis](ConfigurableJoint& j, ConfigurableJointMotion m) { j.angularMotion_[axis] = m; }, MOTION_NAMES,
            "Rotation about this axis");
    }
    f.Field<float>(
        "linearLimit", &ConfigurableJoint::linearLimit,
        [](ConfigurableJoint& j, float limit) { j.linearLimit_ = std::fabs(limit); }, "Distance a limited axis may move");
    // Bound straight to the members, since the order of the two can be judged only once both are
    // in.
    f.Field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit_, "Lowest angle about x, in degrees");
    f.Field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit_, "Highest angle about x, in degrees");
    f.Field<float>(
        "angularYLimit", &ConfigurableJoint::angularYLimit,
        [](ConfigurableJoint& j, float limit) { j.angularYLimit_ = std::fabs(limit); }, "Angle either way about y");
    f.Field<float>(
        "angularZLimit", &ConfigurableJoint::angularZLimit,
        [](ConfigurableJoint& j, float limit) { j.angularZLimit_ = std::fabs(limit); }, "Angle either way about z");
    // An array element has no member pointer of its own, so these groups reach their drive through
    // an accessor returning a reference.
    static constexpr const char* DRIVES[] = {"xDrive", "yDrive", "zDrive"};
    for (int axis = 0; axis < 3; ++axis)
        f.GroupAt<JointDrive>(
            DRIVES[axis], [axis](ConfigurableJoint& j) -> JointDrive& { return j.linearDrives_[axis]; },
            "Drive along this axis", DeclareDrive);
    f.Group("angularXDrive", &ConfigurableJoint::angularXDrive_, "Drive about x", DeclareDrive);
    f.Group("angularYZDrive", &ConfigurableJoint::angularYZDrive_, "Drive about y and z", DeclareDrive);
    f.Field("targetPosition", &ConfigurableJoint::targetPosition_, "Position the linear drives pull towards");
    f.Field("targetVelocity", &ConfigurableJoint::targetVelocity_, "Velocity the linear drives pull towards");
    f.Field<Vec3>(
        "targetRotation", [](const ConfigurableJoint& j) { return EulerFromQuat(j.targetRotation_); },
        [](ConfigurableJoint& j, Vec3 degrees) { j.targetRotation_ = QuatFromEuler(degrees); },
        "Rotation the angular drives pull towards, Euler degrees");
    f.Field("targetAngularVelocity", &ConfigurableJoint::targetAngularVelocity_, "Angular velocity the drives pull towards");
    // Ordered as the setter orders them: Bullet would read a low limit above the high one as free.
    f.OnEnd([](ConfigurableJoint& j) {
        // Both are copied before either is written. With low 30 and high -20, storing -20 as low
        // first would lose the 30 before the maximum is taken.
        const float low = j.lowAngularXLimit_;
        const float high = j.highAngularXLimit_;
        j.lowAngularXLimit_ = std::min(low, high);
        j.highAngularXLimit_ = std::max(low, high);
    });
}

}  // namespace Vantoro::Engine
