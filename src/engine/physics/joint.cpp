/*
 * Keeps a joint's settings and turns them into a Bullet constraint between two bodies, or one body
 * and the world. Changes take one of two paths: SettingsChanged reapplies limits and motors to the
 * live constraint, while FramesChanged only sets dirty_, and the next successful Build makes a new
 * constraint with a new rest pose. Body A is the connected side and body B the joint's own; Build,
 * ShiftFrames and HingeJoint rely on that order.
 */
#include "engine/physics/joint.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/assets/component_fields.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

constexpr const char* BREAK_LIMIT_FORM = "a number; null or below 0 for unbreakable";

// JSON has no infinity: a null or negative value means unbreakable.
std::string ReadBreakLimit(const nlohmann::json& value, float& out) {
    // An empty string means success. A value that cannot be read leaves out unchanged; -1 gives
    // infinity, while 0 stays 0.
    if (value.is_null()) return out = JOINT_UNBREAKABLE, std::string{};
    float limit = 0.0f;
    if (std::string problem = FieldParse::Read(value, limit); !problem.empty()) return problem;
    out = limit < 0.0f ? JOINT_UNBREAKABLE : limit;
    return {};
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
    // Otherwise the next Build would overwrite the given anchor with a computed one.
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

// Without a constraint there is nothing to update, as Build calls Configure with the stored
// values. The body is woken because Bullet does not solve sleeping bodies, so a new motor speed
// would have no effect on one.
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
    // Parallel axes have a near-zero cross product that cannot be normalised. The 0.9 test picks a
    // replacement that is not parallel to x: an upright axis takes VEC3_FORWARD.
    if (glm::length(glm::cross(x, secondary)) < 1e-4f)
        secondary = std::fabs(x.y) < 0.9f ? VEC3_UP : VEC3_FORWARD;
    // Axis (1, 0, 0) with secondary (0, 1, 0) gives z = (0, 0, 1) and y = (0, 1, 0). Recomputing y
    // keeps the basis orthogonal when the secondary axis is slanted.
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
        // Trying again cannot help until the settings change, so the request is dropped; the other
        // early returns leave dirty_ alone.
        dirty_ = false;
        return false;
    }
    if (connected && !connected->body_) return false;  // waits until the connected body is simulated

    const Transform& t = transform();
    const Vec3 anchorWorld = t.TransformPoint(anchor_);
    // Both frames use this one rotation, so the joint angles start at zero in whatever pose the
    // bodies have now.
    const Quat jointWorld = t.rotation() * JointBasis();
    Vec3 connectedWorld;
    if (autoConfigureConnectedAnchor_) {
        connectedWorld = anchorWorld;
        // Written back so that connectedAnchor() reports it: an anchor at world (2, 1, 0) and an
        // unrotated, unscaled body at (2, 0, 0) give (0, 1, 0).
        connectedAnchor_ = connected ? connected->transform().InverseTransformPoint(anchorWorld) : anchorWorld;
    } else {
        connectedWorld = connected ? connected->transform().TransformPoint(connectedAnchor_) : connectedAnchor_;
    }
    // Frames are relative to the Bullet body, whose origin may differ from the object's, so the
    // anchor goes through world space.
    const btTransform frameB = own->body_->getWorldTransform().inverse() * ToBullet(anchorWorld, jointWorld);
    const btTransform bodyA = connected ? connected->body_->getWorldTransform() : btTransform::getIdentity();
    const btTransform frameA = bodyA.inverse() * ToBullet(connectedWorld, jointWorld);
    btRigidBody& rigidA = connected ? *connected->body_ : btTypedConstraint::getFixedBody();
    // Assigning destroys the previous constraint, so that one must already be out of the Bullet
    // world, which keeps raw pointers. It must also come before Configure, where HingeJoint reads
    // the constraint back.
    constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(rigidA, *own->body_, frameA, frameB, RO_XYZ);
    // Bullet has one impulse threshold per constraint, so the smaller limit counts. Force times
    // duration is an impulse: 600 with a sub-step of 1/60 s gives 10.
    const float breakLimit = std::min(breakForce_, breakTorque_);
    if (std::isfinite(breakLimit)) constraint_->setBreakingImpulseThreshold(breakLimit * substepDuration);
    Configure(*constraint_);
    for (int axis = 0; axis < 6; ++axis) constraint_->setParam(BT_CONSTRAINT_STOP_ERP, lockedAxisCorrection_, axis);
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

// Keeps the anchors in place when a body's origin moves by localShift, without a rebuild that
// would take a new rest pose. A shift of (0, 1, 0) moves a frame origin from (0, 0, 0) to (0, -1,
// 0).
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

void Joint::DeclareFields(FieldList<Joint>& f) {
    f.Field("connectedBody", &Joint::connectedBody_, "The body it holds to; none holds to the world");
    f.Field("anchor", &Joint::anchor_, "Where it holds, in this object's local space");
    // Before the switch, so a template that gives both keeps the switch it gives.
    f.Field<Vec3>(
        "connectedAnchor", &Joint::connectedAnchor,
        [](Joint& j, Vec3 anchor) {
            j.connectedAnchor_ = anchor;
            j.autoConfigureConnectedAnchor_ = false;
        },
        "Where it holds on the connected body; giving it turns the automatic anchor off");
    f.Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor_,
            "Places the connected anchor where the anchor is when the joint is built");
    f.Field<Vec3>(
        "axis", &Joint::axis,
        [](Joint& j, Vec3 axis) {
            // A zero axis is skipped and the former one kept, since normalising it would give NaN.
            if (glm::length(axis) > 1e-6f) j.axis_ = glm::normalize(axis);
        },
        "The joint's main axis in local space");
    f.Custom("breakForce", BREAK_LIMIT_FORM, "Force that breaks it", [](Joint& j, const nlohmann::json& v) {
        return ReadBreakLimit(v, j.breakForce_);
    });
    f.Custom("breakTorque", BREAK_LIMIT_FORM, "Torque that breaks it", [](Joint& j, const nlohmann::json& v) {
        return ReadBreakLimit(v, j.breakTorque_);
    });
    f.Field("enableCollision", &Joint::enableCollision_, "The two bodies collide with each other");
    f.Field("enablePreprocessing", &Joint::enablePreprocessing_, "Stabilises impossible configurations");
    f.Field("lockedAxisCorrection", &Joint::lockedAxisCorrection_,
            "Share of a locked axis's error corrected per sub-step; heavy wheels on hard landings need most of it",
            FieldRange{0.0f, 1.0f});
    f.OnEnd([](Joint& j) { j.FramesChanged(); });
}

}  // namespace Vantoro::Engine
