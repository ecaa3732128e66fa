#pragma once
// Lets the body turn about the joint axis only. Angles and speeds in degrees; positive is a turn
// of this body about the axis (right-handed) relative to the connected body.
#include "engine/physics/joint.h"

namespace Vantoro::Engine {

class HingeJoint : public Joint {
public:
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    const JointMotor& motor() const { return motor_; }
    void SetMotor(const JointMotor& motor);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    const JointLimits& limits() const { return limits_; }
    void SetLimits(const JointLimits& limits);
    bool useSpring() const { return useSpring_; }
    void SetUseSpring(bool use);
    const JointSpring& spring() const { return spring_; }
    void SetSpring(const JointSpring& spring);

    // Current angle from the rest pose, -180 to 180, and angular speed about the axis.
    float angle() const;
    float velocity() const;

    static void DeclareFields(FieldList<HingeJoint>& f);
    std::string_view TypeName() const override { return "HingeJoint"; }

protected:
    void Configure(btGeneric6DofSpring2Constraint& constraint) const override;
    void BeforeStep(btGeneric6DofSpring2Constraint& constraint) const override;

private:
    float MotorForceNow() const;

    bool useMotor_ = false;
    JointMotor motor_;
    bool useLimits_ = false;
    JointLimits limits_;
    bool useSpring_ = false;
    JointSpring spring_;
};

}  // namespace Vantoro::Engine
