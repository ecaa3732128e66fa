#pragma once
// Base of the joints. A joint sits on an object with a Rigidbody and ties it to `connectedBody`,
// or to the world where there is none. Its rest pose is the relative pose of the two bodies when
// the joint is built (on enable, or when the connected body or the frames change).
// All joints are Bullet 6-DOF spring constraints; subclasses decide which axes move and how.
#include <functional>
#include <memory>

#include "engine/math/math_types.h"
#include "engine/physics/joint_settings.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/util/slot_list.h"
#include "engine/scene/ref.h"

class btGeneric6DofSpring2Constraint;

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
public:
    using BreakCallback = std::function<void(Joint& joint, float breakForce)>;

    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    // Null ties the joint to the world. The rest pose is taken again from the current poses.
    void SetConnectedBody(Rigidbody* body);
    // Local to this object.
    Vec3 anchor() const { return anchor_; }
    void SetAnchor(Vec3 anchor);
    // Local to the connected body's object, or world space without one.
    Vec3 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec3 anchor);
    // When set (the default), the connected anchor is placed where the anchor is at build time.
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    // The primary axis of the joint frame (its x axis), local to this object.
    Vec3 axis() const { return axis_; }
    void SetAxis(Vec3 axis);
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float force);
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque);
    // Whether the two joined bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);
    // Kept for data round trips: Bullet's solver has no separate preprocessing pass to switch off.
    bool enablePreprocessing() const { return enablePreprocessing_; }
    void SetEnablePreprocessing(bool enable) { enablePreprocessing_ = enable; }

    bool broken() const { return broken_; }
    // Called once when the joint breaks, right before the joint component is destroyed.
    void SetBreakCallback(BreakCallback callback) { onBreak_ = std::move(callback); }

    static void DeclareFields(FieldList<Joint>& f);

protected:
    Joint();
    void OnEnable() override;
    void OnDisable() override;
    // Limits, motors and drives, applied to a freshly built constraint and after every setting change.
    virtual void Configure(btGeneric6DofSpring2Constraint& constraint) const = 0;
    // Once per physics step before the sub-steps, for settings that depend on the motion.
    virtual void BeforeStep(btGeneric6DofSpring2Constraint& constraint) const {}
    virtual Vec3 secondaryAxis() const { return VEC3_UP; }
    // Orientation of the joint frame relative to this object: x = axis, y = secondary axis.
    Quat JointBasis() const;
    void SettingsChanged();
    void FramesChanged();
    btGeneric6DofSpring2Constraint* constraint() const { return constraint_.get(); }
    Rigidbody* ownBody() const;
    // Captured on each build: this object's local rotation at that moment.
    Quat builtLocalRotation() const { return builtLocalRotation_; }

private:
    friend class PhysicsWorld;

    bool Build(float substepDuration);
    void Drop();
    bool Involves(const Rigidbody& body) const;
    void ShiftFrames(const Rigidbody& body, Vec3 localShift);
    void Break();

    Ref<Rigidbody> connectedBody_;
    Vec3 anchor_{0.0f};
    Vec3 connectedAnchor_{0.0f};
    bool autoConfigureConnectedAnchor_ = true;
    Vec3 axis_{1.0f, 0.0f, 0.0f};
    float breakForce_ = JOINT_UNBREAKABLE;
    float breakTorque_ = JOINT_UNBREAKABLE;
    bool enableCollision_ = false;
    // Bullet's own default: a fifth of a locked axis's error is corrected each sub-step.
    float lockedAxisCorrection_ = 0.2f;
    bool enablePreprocessing_ = true;
    bool broken_ = false;
    BreakCallback onBreak_;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    Ref<Rigidbody> builtOwn_;
    Ref<Rigidbody> builtConnected_;
    bool dirty_ = true;
    bool reportedMissingBody_ = false;
    Quat builtLocalRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::size_t worldSlot_ = NOT_LISTED;  // index in the physics world's list
};

}  // namespace Vantoro::Engine
