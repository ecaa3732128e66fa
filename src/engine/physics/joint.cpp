#include "engine/physics/joint.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/assets/template_fields.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

float ReadBreakLimit(const TemplateFields& fields, const char* name, float fallback) {
    // JSON has no infinity: a missing, null or negative value means unbreakable.
    const auto* raw = fields.Raw(name);
    if (!raw) return fallback;
    if (raw->is_null()) return JOINT_UNBREAKABLE;
    const float value = fields.Float(name, fallback);
    return value < 0.0f ? JOINT_UNBREAKABLE : value;
}

}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
    if (world_) world_->RemoveJoint(*this);
}

void Joint::OnEnable() {
    PhysicsWorld* world = PhysicsWorld::Of(engine());
    if (!world) {
        Log::Error("Joint::OnEnable", "'{}' has a joint but the engine has no physics world", sceneObject().name());
        return;
    }
    world->AddJoint(*this);
}

void Joint::OnDisable() {
    if (world_) world_->RemoveJoint(*this);
}

Rigidbody* Joint::ownBody() const { return GetComponent<Rigidbody>(); }

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    FramesChanged();
}

void Joint::SetAnchor(Vec3 anchor) {
    anchor_ = anchor;
    FramesChanged();
}

void Joint::SetConnectedAnchor(Vec3 anchor) {
    connectedAnchor_ = anchor;
    autoConfigureConnectedAnchor_ = false;
    FramesChanged();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigureConnectedAnchor_ = automatic;
    FramesChanged();
}

void Joint::SetAxis(Vec3 axis) {
    if (glm::length(axis) < 1e-6f) {
        Log::Error("Joint::SetAxis", "'{}': the axis must not be zero", sceneObject().name());
        return;
    }
    axis_ = glm::normalize(axis);
    FramesChanged();
}

void Joint::SetBreakForce(float force) {
    breakForce_ = force < 0.0f ? JOINT_UNBREAKABLE : force;
    FramesChanged();
}

void Joint::SetBreakTorque(float torque) {
    breakTorque_ = torque < 0.0f ? JOINT_UNBREAKABLE : torque;
    FramesChanged();
}

void Joint::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    FramesChanged();
}

void Joint::SettingsChanged() {
    if (constraint_) {
        Configure(*constraint_);
        if (Rigidbody* own = ownBody(); own && own->body_) own->body_->activate(true);
    }
}

void Joint::FramesChanged() { dirty_ = true; }

Quat Joint::JointBasis() const {
    const Vec3 x = glm::normalize(axis_);
    Vec3 secondary = secondaryAxis();
    if (glm::length(glm::cross(x, secondary)) < 1e-4f)
        secondary = std::fabs(x.y) < 0.9f ? VEC3_UP : VEC3_FORWARD;
    const Vec3 z = glm::normalize(glm::cross(x, secondary));
    const Vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

bool Joint::Involves(const Rigidbody& body) const {
    return builtOwn_.get() == &body || builtConnected_.get() == &body;
}

bool Joint::Build(float substepDuration) {
    Rigidbody* own = ownBody();
    if (!own || !own->body_) {
        if (!own && !reportedMissingBody_)
            Log::Error("Joint::Build", "'{}' has a joint but no rigid body", sceneObject().name());
        reportedMissingBody_ = !own;
        return false;
    }
    Rigidbody* connected = connectedBody_.get();
    if (connected == own) {
        Log::Error("Joint::Build", "'{}' cannot be joined to its own body", sceneObject().name());
        dirty_ = false;
        return false;
    }
    if (connected && !connected->body_) return false;  // waits until the connected body is simulated

    const Transform& t = transform();
    const Vec3 anchorWorld = t.TransformPoint(anchor_);
    const Quat jointWorld = t.rotation() * JointBasis();
    Vec3 connectedWorld;
    if (autoConfigureConnectedAnchor_) {
        connectedWorld = anchorWorld;
        connectedAnchor_ = connected ? connected->transform().InverseTransformPoint(anchorWorld) : anchorWorld;
    } else {
        connectedWorld = connected ? connected->transform().TransformPoint(connectedAnchor_) : connectedAnchor_;
    }
    const btTransform frameB = own->body_->getWorldTransform().inverse() * ToBullet(anchorWorld, jointWorld);
    const btTransform bodyA = connected ? connected->body_->getWorldTransform() : btTransform::getIdentity();
    const btTransform frameA = bodyA.inverse() * ToBullet(connectedWorld, jointWorld);
    btRigidBody& rigidA = connected ? *connected->body_ : btTypedConstraint::getFixedBody();
    constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(rigidA, *own->body_, frameA, frameB, RO_XYZ);
    const float breakLimit = std::min(breakForce_, breakTorque_);
    if (std::isfinite(breakLimit)) constraint_->setBreakingImpulseThreshold(breakLimit * substepDuration);
    Configure(*constraint_);
    // Bullet corrects a fifth of a locked axis's error per sub-step by default, which lets heavy
    // wheels pull visibly out of their hubs on hard landings; most of it holds them together.
    for (int axis = 0; axis < 6; ++axis) constraint_->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
    builtOwn_ = own;
    builtConnected_ = connected;
    builtLocalRotation_ = t.localRotation();
    dirty_ = false;
    own->body_->activate(true);
    if (connected) connected->body_->activate(true);
    return true;
}

void Joint::Drop() {
    constraint_.reset();
    builtOwn_.Reset();
    builtConnected_.Reset();
}

void Joint::ShiftFrames(const Rigidbody& body, Vec3 localShift) {
    if (!constraint_) return;
    const btTransform shift(btQuaternion::getIdentity(), ToBullet(-localShift));
    btTransform frameA = constraint_->getFrameOffsetA();
    btTransform frameB = constraint_->getFrameOffsetB();
    if (builtConnected_.get() == &body) frameA = shift * frameA;
    if (builtOwn_.get() == &body) frameB = shift * frameB;
    constraint_->setFrames(frameA, frameB);
}

void Joint::Break() {
    broken_ = true;
    const float force = breakForce_;
    if (onBreak_) onBreak_(*this, force);
    engine().Destroy(*this);
}

void Joint::ApplyFields(const TemplateFields& fields) {
    if (fields.Has("connectedBody")) connectedBody_ = fields.Get<Rigidbody>("connectedBody");
    anchor_ = fields.Vector3("anchor", anchor_);
    autoConfigureConnectedAnchor_ = fields.Bool("autoConfigureConnectedAnchor", !fields.Has("connectedAnchor"));
    connectedAnchor_ = fields.Vector3("connectedAnchor", connectedAnchor_);
    const Vec3 axis = fields.Vector3("axis", axis_);
    if (glm::length(axis) > 1e-6f) axis_ = glm::normalize(axis);
    breakForce_ = ReadBreakLimit(fields, "breakForce", breakForce_);
    breakTorque_ = ReadBreakLimit(fields, "breakTorque", breakTorque_);
    enableCollision_ = fields.Bool("enableCollision", enableCollision_);
    enablePreprocessing_ = fields.Bool("enablePreprocessing", enablePreprocessing_);
    ApplyJointFields(fields);
    FramesChanged();
}

}  // namespace Vantoro::Engine
