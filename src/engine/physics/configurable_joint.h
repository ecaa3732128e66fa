#pragma once
// A joint whose six axes are each locked, limited or free, with spring drives towards a target
// pose. The joint frame: x = `axis`, y = `secondaryAxis`, z = their cross product, all local to
// this object. Targets are expressed in that frame, relative to the rest pose:
//   targetPosition  offset of this body's anchor from the connected anchor
//   targetRotation  rotation of this body from its rest orientation
// Drives: x/y/z for the linear axes, angularX for the primary axis, angularYZ for the other two.
// A drive's maximum force bounds its velocity drive; Bullet's springs are not bounded by it.
#include <array>

#include "engine/physics/joint.h"

namespace Vantoro::Engine {

class ConfigurableJoint : public Joint {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    Vec3 secondaryAxis() const override { return secondaryAxis_; }
    void SetSecondaryAxis(Vec3 axis);

    ConfigurableJointMotion linearMotion(Axis axis) const { return linearMotion_[axis]; }
    void SetLinearMotion(Axis axis, ConfigurableJointMotion motion);
    ConfigurableJointMotion angularMotion(Axis axis) const { return angularMotion_[axis]; }
    void SetAngularMotion(Axis axis, ConfigurableJointMotion motion);
    // Distance from the rest position on limited linear axes.
    float linearLimit() const { return linearLimit_; }
    void SetLinearLimit(float limit);
    // Degrees. The primary axis has a low and a high limit, the other two are symmetric.
    void SetAngularXLimits(float low, float high);
    float lowAngularXLimit() const { return lowAngularXLimit_; }
    float highAngularXLimit() const { return highAngularXLimit_; }
    void SetAngularYLimit(float limit);
    float angularYLimit() const { return angularYLimit_; }
    void SetAngularZLimit(float limit);
    float angularZLimit() const { return angularZLimit_; }

    const JointDrive& linearDrive(Axis axis) const { return linearDrives_[axis]; }
    void SetLinearDrive(Axis axis, const JointDrive& drive);
    const JointDrive& angularXDrive() const { return angularXDrive_; }
    void SetAngularXDrive(const JointDrive& drive);
    const JointDrive& angularYZDrive() const { return angularYZDrive_; }
    void SetAngularYZDrive(const JointDrive& drive);

    Vec3 targetPosition() const { return targetPosition_; }
    void SetTargetPosition(Vec3 position);
    Vec3 targetVelocity() const { return targetVelocity_; }
    void SetTargetVelocity(Vec3 velocity);
    Quat targetRotation() const { return targetRotation_; }
    void SetTargetRotation(Quat rotation);
    // Radians per second about the joint frame's axes.
    Vec3 targetAngularVelocity() const { return targetAngularVelocity_; }
    void SetTargetAngularVelocity(Vec3 velocity);

    // Drives the body towards the local rotation `localRotation`, given the local rotation it had
    // when the joint was made (`startLocalRotation`); the one-argument form uses the local
    // rotation recorded when the joint was last built.
    void SetTargetRotationLocal(Quat localRotation, Quat startLocalRotation);
    void SetTargetRotationLocal(Quat localRotation);
    Quat startLocalRotation() const { return builtLocalRotation(); }

    static void DeclareFields(FieldList<ConfigurableJoint>& f);
    std::string_view TypeName() const override { return "ConfigurableJoint"; }

protected:
    void Configure(btGeneric6DofSpring2Constraint& constraint) const override;

private:
    void ConfigureLinear(btGeneric6DofSpring2Constraint& c, int axis) const;
    void ConfigureAngular(btGeneric6DofSpring2Constraint& c, int axis, Vec3 targetAngles) const;
    static void ConfigureDrive(btGeneric6DofSpring2Constraint& c, int index, const JointDrive& drive, float target,
                               float targetSpeed);

    Vec3 secondaryAxis_{0.0f, 1.0f, 0.0f};
    std::array<ConfigurableJointMotion, 3> linearMotion_{ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                                         ConfigurableJointMotion::Free};
    std::array<ConfigurableJointMotion, 3> angularMotion_{ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                                          ConfigurableJointMotion::Free};
    float linearLimit_ = 0.0f;
    float lowAngularXLimit_ = 0.0f;
    float highAngularXLimit_ = 0.0f;
    float angularYLimit_ = 0.0f;
    float angularZLimit_ = 0.0f;
    std::array<JointDrive, 3> linearDrives_{};
    JointDrive angularXDrive_;
    JointDrive angularYZDrive_;
    Vec3 targetPosition_{0.0f};
    Vec3 targetVelocity_{0.0f};
    Quat targetRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 targetAngularVelocity_{0.0f};
};

}  // namespace Vantoro::Engine
