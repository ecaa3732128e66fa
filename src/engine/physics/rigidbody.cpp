/*
 * Gives a scene object a Bullet rigid body and keeps the two in agreement. Settings live in
 * members, so they can be made before a body exists; with one, changes to mass, damping, gravity
 * or constraints reach Bullet through RefreshMassProperties or ApplyMotionSettings. Bullet places
 * a body by its centre of mass, so poses go in through BodyFrame and come out through ObjectPose,
 * both using bakedCenterOfMass_. Lasting forces and kinematic targets wait in members:
 * BeginSubstep feeds them in, EndSubstep limits the spin and EndStep clears them. world_ has to be
 * set before CreateBody, which reads gravity and layers through it.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/component_fields.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {
namespace {

// Bullet damps as v *= (1 - d)^dt; this turns a drag rate into that coefficient.
float BulletDamping(float drag) { return std::clamp(1.0f - std::exp(-std::max(0.0f, drag)), 0.0f, 1.0f); }

// Bullet lets a body fall asleep only after both its speeds, in units and radians per second, have
// stayed below these for a while.
constexpr float SLEEP_LINEAR_THRESHOLD = 0.1f;
constexpr float SLEEP_ANGULAR_THRESHOLD = 0.1f;

// Returns an empty string on success and the error text otherwise. The result is written only on
// success, so a bad value leaves the old constraints in place.
std::string ReadConstraints(const nlohmann::json& value, RigidbodyConstraints& out) {
    static constexpr std::pair<const char*, RigidbodyConstraints> NAMES[] = {
        {"FreezePositionX", RigidbodyConstraints::FreezePositionX}, {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
        {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ}, {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
        {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY}, {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
        {"FreezePosition", RigidbodyConstraints::FreezePosition},   {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
        {"FreezeAll", RigidbodyConstraints::FreezeAll}};
    if (value.is_number_unsigned()) {
        // Keeps bits 1 to 6 and drops the others without an error: 127 reads as 126, and 1 reads
        // as no constraint.
        out = static_cast<RigidbodyConstraints>(value.get<std::uint32_t>() & 126u);
        return {};
    }
    if (!value.is_array()) return FieldParse::WrongType("a list of names or a number", value);
    RigidbodyConstraints result = RigidbodyConstraints::None;
    // Names add up, so a list may mix single axes with the grouped names, and an empty list clears
    // all constraints. An entry that is not a string matches no name and is reported as unknown.
    for (const auto& entry : value) {
        const auto* match = std::find_if(std::begin(NAMES), std::end(NAMES), [&](const auto& n) {
            return entry.is_string() && entry.get<std::string>() == n.first;
        });
        if (match == std::end(NAMES)) return fmt::format("unknown constraint {}", FieldParse::Describe(entry));
        result = result | match->second;
    }
    out = result;
    return {};
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // The world's lists hold plain pointers, so a body still registered has to leave them before
    // its memory goes.
    if (world_) world_->RemoveBody(*this);
}

// Without a physics world the component stays alive but has no Bullet body: setters then only
// store values, and poses come from the transform.
void Rigidbody::OnEnable() {
    PhysicsWorld* world = PhysicsWorld::Of(engine());
    if (!world) {
        Log::Error("Rigidbody::OnEnable", "'{}' has a rigid body but the engine has no physics world", sceneObject().name());
        return;
    }
    world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

// ---- settings ---------------------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused along with zero and negative masses.
    if (!(mass > 0.0f)) {
        Log::Error("Rigidbody::SetMass", "'{}': mass {} must be positive", sceneObject().name(), mass);
        return;
    }
    mass_ = std::max(mass, MIN_MASS);
    if (body_) RefreshMassProperties();
}

// Sums the volumes of the attached colliders at the scale they were built with, counting overlaps
// twice. Density 500 over volumes 1 and 3 gives mass 2000. With no collider attached the volume is
// 0, so the mass stays as it was.
void Rigidbody::SetDensity(float density) {
    float volume = 0.0f;
    for (Collider* c : colliders_) volume += c->Volume(c->builtScale_);
    if (!(density > 0.0f) || !(volume > 0.0f)) {
        Log::Error("Rigidbody::SetDensity", "'{}': density {} over a collider volume of {} gives no mass",
                   sceneObject().name(), density, volume);
        return;
    }
    SetMass(density * volume);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    if (body_) ApplyMotionSettings();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (body_) ApplyMotionSettings();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (body_) ApplyMotionSettings();
}

// Going kinematic with Keep saves the current velocities in the members, and a later switch back
// without Zero hands them to Bullet again, so the body resumes its motion. Pending move targets
// are dropped either way, as they belong to the old mode.
void Rigidbody::SetKinematic(bool kinematic, VelocityOnSwitch velocities) {
    if (kinematic == isKinematic_) return;
    if (kinematic) {
        // Read before the mode changes, while Bullet still holds the velocities of the moving
        // body.
        velocity_ = velocities == VelocityOnSwitch::Keep ? velocity() : VEC3_ZERO;
        angularVelocity_ = velocities == VelocityOnSwitch::Keep ? angularVelocity() : VEC3_ZERO;
    } else if (velocities == VelocityOnSwitch::Zero) {
        velocity_ = angularVelocity_ = VEC3_ZERO;
    }
    isKinematic_ = kinematic;
    movePosition_.reset();
    moveRotation_.reset();
    if (!body_) return;
    world_->BodyTypeChanged(*this);
    // Only works after isKinematic_ is cleared above, because both setters ignore a kinematic
    // body. They also apply the frozen axes and the spin limit.
    if (!kinematic) {
        SetVelocity(velocity_);
        SetAngularVelocity(angularVelocity_);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (!body_) return;
    ApplyMotionSettings();
    // The factors only filter forces and impulses applied from now on. Speed the body already has
    // along a newly frozen axis would carry it on, so it is removed here.
    body_->setLinearVelocity(body_->getLinearVelocity() * ToBullet(LinearFactor()));
    body_->setAngularVelocity(body_->getAngularVelocity() * ToBullet(AngularFactor()));
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    detection_ = mode;
    if (body_) ApplyMotionSettings();
}

// Does not slow a body at once: the limit applies at the end of the next sub-step or when a spin
// is set.
void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(0.0f, radiansPerSecond); }

void Rigidbody::SetCenterOfMass(Vec3 local) {
    centerOfMass_ = local;
    centerOfMassSet_ = true;
    if (body_) RefreshMassProperties();
}

// Without a body centerOfMass_ keeps its old value until RefreshMassProperties next works out the
// automatic one.
void Rigidbody::ResetCenterOfMass() {
    centerOfMassSet_ = false;
    if (body_) RefreshMassProperties();
}

// Bullet's body origin is the centre of mass itself. Without a body the local value is turned and
// moved by the transform, with no scaling.
Vec3 Rigidbody::worldCenterOfMass() const {
    if (body_) return ToVec3(body_->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * centerOfMass_;
}

// One per world axis: 1 lets the body move along it, 0 freezes it. Multiplying a velocity by this
// removes its frozen parts.
Vec3 Rigidbody::LinearFactor() const {
    return Vec3(HasConstraint(constraints_, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                HasConstraint(constraints_, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                HasConstraint(constraints_, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f);
}

Vec3 Rigidbody::AngularFactor() const {
    return Vec3(HasConstraint(constraints_, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                HasConstraint(constraints_, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                HasConstraint(constraints_, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
}

// ---- velocities and forces ------------------------------------------------------------------

Vec3 Rigidbody::velocity() const { return body_ ? ToVec3(body_->getLinearVelocity()) : velocity_; }

Vec3 Rigidbody::angularVelocity() const { return body_ ? ToVec3(body_->getAngularVelocity()) : angularVelocity_; }

// Without a body the value is stored unfiltered, and CreateBody applies the frozen axes when it
// hands it over. A kinematic body in Bullet ignores the call, as its velocity follows from how it
// is moved.
void Rigidbody::SetVelocity(Vec3 velocity) {
    if (!body_) {
        velocity_ = velocity;
        return;
    }
    if (isKinematic_) return;
    body_->setLinearVelocity(ToBullet(velocity * LinearFactor()));
    body_->activate(true);
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
    const float speed = glm::length(velocity);
    // Keeps the axis and shortens the length: a spin of 20 under a limit of 10 is halved. The
    // limit is not negative, so a speed above it is never zero and the division is sound.
    if (speed > maxAngularVelocity_) velocity *= maxAngularVelocity_ / speed;
    if (!body_) {
        angularVelocity_ = velocity;
        return;
    }
    if (isKinematic_) return;
    body_->setAngularVelocity(ToBullet(velocity * AngularFactor()));
    body_->activate(true);
}

// Velocity of the centre of mass plus the part the spin adds at that distance from it.
Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

// Force and Acceleration gather in pendingForce_, which BeginSubstep applies in every sub-step, so
// they push for the whole fixed step. Impulse and VelocityChange alter the velocity at once.
// Acceleration is scaled by mass: 3 on a body of mass 2 adds a force of 6.
void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!simulated()) return;
    body_->activate(true);
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
        case ForceMode::Impulse: body_->applyCentralImpulse(ToBullet(force)); break;
        case ForceMode::VelocityChange:
            // applyCentralImpulse honours the frozen axes by itself, but setting a velocity does
            // not, so the factor is applied by hand.
            body_->setLinearVelocity(body_->getLinearVelocity() + ToBullet(force * LinearFactor()));
            break;
    }
}

void Rigidbody::AddRelativeForce(Vec3 localForce, ForceMode mode) { AddForce(rotation() * localForce, mode); }

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!simulated()) return;
    body_->activate(true);
    const btVector3 t = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += torque; break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia gives the world inertia, which turns an angular
            // acceleration into a torque. It is taken at the present orientation, and the
            // resulting torque is held for the whole step.
            pendingTorque_ += ToVec3(body_->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + t * ToBullet(AngularFactor()));
            break;
    }
}

void Rigidbody::AddRelativeTorque(Vec3 localTorque, ForceMode mode) { AddTorque(rotation() * localTorque, mode); }

// Splits the push into one through the centre of mass and a turn about it. A force of (0, 0, 10)
// applied one unit along x from the centre gives a torque of (0, -10, 0).
void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode) {
    if (!simulated()) return;
    const Vec3 arm = worldPosition - worldCenterOfMass();
    AddForce(force, mode);
    AddTorque(glm::cross(arm, force), mode);
}

// Strength fades linearly with the distance to the real blast position: at 4 units with a radius
// of 10, 60% of the force is left. A radius of zero or less means no range limit and no fading.
void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier, ForceMode mode) {
    if (!simulated()) return;
    const Vec3 centre = worldCenterOfMass();
    const float distance = glm::length(centre - position);
    if (radius > 0.0f && distance > radius) return;
    // Lowering the centre tilts the push upwards. Only the direction uses it; range and fading
    // keep the real position.
    const Vec3 blastCentre = position - VEC3_UP * upwardsModifier;
    const Vec3 away = centre - blastCentre;
    const float length = glm::length(away);
    // A body right at the lowered centre has no direction away from it, so it is pushed straight
    // up instead of dividing by zero.
    const Vec3 direction = length > 1e-6f ? away / length : VEC3_UP;
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    AddForce(direction * (force * falloff), mode);
}

// ---- pose -------------------------------------------------------------------------------------

Vec3 Rigidbody::position() const {
    // Bullet moves the body during the sub-steps, and the transform follows only when
    // WriteBackToTransform runs, so a live body's pose is read from Bullet.
    if (!body_) return transform().position();
    Vec3 p;
    Quat q;
    ObjectPose(p, q);
    return p;
}

Quat Rigidbody::rotation() const {
    if (!body_) return transform().rotation();
    Vec3 p;
    Quat q;
    ObjectPose(p, q);
    return q;
}

void Rigidbody::SetPosition(Vec3 position) {
    // The transform has to move first, since TeleportToTransform takes the new pose from there.
    transform().SetPosition(position);
    if (body_) world_->BodyTransformChanged(*this);
}

void Rigidbody::SetRotation(Quat rotation) {
    transform().SetRotation(rotation);
    if (body_) world_->BodyTransformChanged(*this);
}

// A kinematic body in Bullet travels to the target over the sub-steps of the next step, so it has
// a velocity and can push others; the last target set before the step wins. Any other body jumps
// there at once.
void Rigidbody::MovePosition(Vec3 position) {
    if (!isKinematic_ || !body_) return SetPosition(position);
    movePosition_ = position;
}

void Rigidbody::MoveRotation(Quat rotation) {
    if (!isKinematic_ || !body_) return SetRotation(rotation);
    // The slerp in BeginSubstep needs a unit quaternion.
    moveRotation_ = glm::normalize(rotation);
}

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
    if (!simulated()) return;
    // Comes before the sleep state is set: static colliders still waiting enter Bullet here, and
    // entering wakes the bodies near them, which would undo the sleep.
    world_->BodyPutToSleep();
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (simulated()) body_->activate(true);
}

// ---- the Bullet body --------------------------------------------------------------------------

btTransform Rigidbody::BodyFrame(Vec3 objectPosition, Quat objectRotation) const {
    // Bullet's origin is the centre of mass, so the object's position is shifted by the rotated
    // offset. An unrotated object at (5, 0, 0) with its centre at (0, 1, 0) gives a frame at (5,
    // 1, 0).
    return ToBullet(objectPosition + objectRotation * bakedCenterOfMass_, objectRotation);
}

// The inverse of BodyFrame. It is right only while bakedCenterOfMass_ is the offset the current
// Bullet frame was made with, so the two have to change together.
void Rigidbody::ObjectPose(Vec3& position, Quat& rotation) const {
    const btTransform& frame = body_->getWorldTransform();
    rotation = ToQuat(frame.getRotation());
    position = ToVec3(frame.getOrigin()) - rotation * bakedCenterOfMass_;
}

// The frame is set with a zero offset before RebuildShape, because RefreshMassProperties reads the
// object's pose back from it and then moves it to the real centre of mass. The inertia given here
// is a placeholder that ApplyMotionSettings replaces. Velocities saved while there was no body go
// in last; a kinematic body starts without them.
void Rigidbody::CreateBody() {
    compound_ = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(), btVector3(1, 1, 1));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(static_cast<int>(PhysicsObjectKind::Body));
    body_->setSleepingThresholds(SLEEP_LINEAR_THRESHOLD, SLEEP_ANGULAR_THRESHOLD);
    bakedCenterOfMass_ = VEC3_ZERO;
    const btTransform frame = BodyFrame(transform().position(), transform().rotation());
    body_->setWorldTransform(frame);
    body_->setInterpolationWorldTransform(frame);
    RebuildShape();
    if (!isKinematic_) {
        body_->setLinearVelocity(ToBullet(velocity_ * LinearFactor()));
        body_->setAngularVelocity(ToBullet(angularVelocity_ * AngularFactor()));
    }
}

// Saves the velocities while Bullet still has them, so a body disabled and enabled again goes on
// moving. The body goes before the compound it points to, and it must have left the Bullet world
// by then.
void Rigidbody::DestroyBody() {
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    body_.reset();
    compound_.reset();
    colliders_.clear();
    triggers_.clear();
}

// Taken from world poses, so the offset already includes the scale of the objects in between.
void Rigidbody::StoreColliderPose(Collider& collider) const {
    const Quat inverse = glm::inverse(transform().rotation());
    collider.relativePosition_ = inverse * (collider.transform().position() - transform().position());
    collider.relativeRotation_ = glm::normalize(inverse * collider.transform().rotation());
}

bool Rigidbody::ColliderPoseChanged(const Collider& collider) const {
    const Quat inverse = glm::inverse(transform().rotation());
    const Vec3 p = inverse * (collider.transform().position() - transform().position());
    const Quat q = inverse * collider.transform().rotation();
    constexpr float EPSILON = 1e-6f;
    // A quaternion and its negative are the same rotation, so the dot product is compared with 1
    // by its absolute value. The tolerance lets turns below about 0.003 radians pass as unchanged.
    return glm::any(glm::greaterThan(glm::abs(p - collider.relativePosition_), Vec3(EPSILON))) ||
           std::fabs(std::fabs(glm::dot(q, collider.relativeRotation_)) - 1.0f) > EPSILON;
}

// Children are added in the order of colliders_, so a child's index is also its collider's index,
// which RefreshMassProperties relies on. They start at identity because their places depend on the
// centre of mass, worked out at the end.
void Rigidbody::RebuildShape() {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders_.size()));
    layerBits_ = 0;
    collisionMask_ = 0;
    for (Collider* c : colliders_) {
        StoreColliderPose(*c);
        compound->addChildShape(btTransform::getIdentity(), c->shape_.get());
        // The body collides as the union of its colliders: layers 0 and 3 give the bits 1 + 8 = 9.
        // A pair let through for one collider may be wrong for another, which PrepareContacts
        // sorts out per contact point.
        layerBits_ |= 1u << c->builtLayer_;
        collisionMask_ |= world_->layers().CollisionMask(c->builtLayer_);
    }
    // The body has to point to the new compound before the move below frees the old one.
    body_->setCollisionShape(compound.get());
    compound_ = std::move(compound);
    RefreshMassProperties();
}

// A single collider that sits unrotated on the centre of mass is used directly, without the
// compound around it. With an automatic centre of mass that holds for a lone collider not turned
// against its body. It reads the child transforms, so they must be up to date.
btCollisionShape* Rigidbody::ActiveShape() const {
    constexpr float EPSILON = 1e-6f;
    if (colliders_.size() != 1 || compound_->getNumChildShapes() != 1) return compound_.get();
    const btTransform& child = compound_->getChildTransform(0);
    const btQuaternion rotation = child.getRotation();
    const bool centred = child.getOrigin().length() < EPSILON && std::fabs(std::fabs(rotation.w()) - 1.0f) < EPSILON;
    return centred ? colliders_.front()->shape_.get() : compound_.get();
}

// Mean of the collider centres weighted by volume: volume 1 at x = 0 and volume 3 at x = 4 give x
// = 3. The small floor keeps colliders without volume in the count, so if all are flat the result
// is their plain average. With no colliders it is the object's origin.
Vec3 Rigidbody::AutomaticCenterOfMass() const {
    Vec3 weighted(0.0f);
    float total = 0.0f;
    for (const Collider* c : colliders_) {
        const float volume = std::max(c->Volume(c->builtScale_), 1e-9f);
        weighted += (c->relativePosition_ + c->relativeRotation_ * (c->center() * c->builtScale_)) * volume;
        total += volume;
    }
    return total > 0.0f ? weighted / total : VEC3_ZERO;
}

Vec3 Rigidbody::ComputeInertia(Vec3 localCom) const {
    // Without a shape there is nothing to measure, but a zero inertia would stop torques from
    // turning the body.
    if (colliders_.empty()) return Vec3(0.1f * mass_);
    float totalVolume = 0.0f;
    for (const Collider* c : colliders_) totalVolume += c->Volume(c->builtScale_);
    glm::mat3 inertia(0.0f);
    for (const Collider* c : colliders_) {
        // Mass is shared out by volume, or evenly when no collider has any.
        const float share = totalVolume > 0.0f ? c->Volume(c->builtScale_) / totalVolume : 1.0f / colliders_.size();
        const float m = mass_ * share;
        btVector3 local;
        c->shape_->calculateLocalInertia(m, local);
        const glm::mat3 r = glm::mat3_cast(c->relativeRotation_);
        const glm::mat3 diagonal(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        // Distance from the centre of mass to this collider's centre. A share of mass 2 lying 3
        // units along x adds 2 * 9 = 18 about y and z, and nothing about x.
        const Vec3 d = c->relativePosition_ + c->relativeRotation_ * (c->center() * c->builtScale_) - localCom;
        // Parallel axis theorem about the centre of mass.
        inertia += r * diagonal * glm::transpose(r) + m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
    }
    // Bullet takes inertia as a diagonal, so the terms off it are dropped. The floor matters
    // because Bullet reads a zero as an axis that cannot turn.
    return glm::max(Vec3(inertia[0][0], inertia[1][1], inertia[2][2]), Vec3(1e-6f));
}

// Reads the object's pose with the old offset first, then moves the centre of mass and rebuilds
// the frame with the new one, so the object itself stays where it is.
void Rigidbody::RefreshMassProperties() {
    Vec3 objectPosition;
    Quat objectRotation;
    ObjectPose(objectPosition, objectRotation);
    const Vec3 com = centerOfMassSet_ ? centerOfMass_ : AutomaticCenterOfMass();
    if (!centerOfMassSet_) centerOfMass_ = com;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        const Collider* c = colliders_[i];
        // Children are placed relative to the centre of mass: a collider centred at x = 1 with the
        // centre of mass at x = 0.25 sits at x = 0.75. The bounds are recalculated once after the
        // loop, not for each child.
        const Vec3 origin = c->relativePosition_ + c->relativeRotation_ * (c->center() * c->builtScale_) - com;
        compound_->updateChildTransform(static_cast<int>(i), ToBullet(origin, c->relativeRotation_), false);
    }
    compound_->recalculateLocalAabb();
    btCollisionShape* shape = ActiveShape();
    // On the early return bakedCenterOfMass_ is still unchanged and fits the current frame, so a
    // later call reads the right pose.
    if (body_->getCollisionShape() != shape) {
        // Bullet keeps collision algorithms per shape pair: the body changes shape outside the world.
        if (body_->getBroadphaseHandle()) return world_->BodyTypeChanged(*this);
        body_->setCollisionShape(shape);
    }
    // In the body's own axes. A centre going from the origin to (0, 0.5, 0) moves the Bullet frame
    // by that much, turned with the body.
    const Vec3 shift = com - bakedCenterOfMass_;
    bakedCenterOfMass_ = com;
    if (shift != VEC3_ZERO) world_->CenterOfMassMoved(*this, shift);
    const btTransform frame = BodyFrame(objectPosition, objectRotation);
    body_->setWorldTransform(frame);
    body_->setInterpolationWorldTransform(frame);
    ApplyMotionSettings();
}

// Brings all motion settings to Bullet at once, which also wakes a body that is not kinematic. It
// measures the current shape and uses bakedCenterOfMass_, so both have to be final.
void Rigidbody::ApplyMotionSettings() {
    int flags = body_->getCollisionFlags();
    if (isKinematic_) {
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass keeps contacts and forces from moving it, and the activation state keeps it
        // from falling asleep.
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        body_->setActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setMassProps(mass_, ToBullet(ComputeInertia(bakedCenterOfMass_)));
        // Bullet's ordinary state change is ignored in this state, so activate alone would leave a
        // former kinematic body unable to sleep.
        if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
        body_->activate(true);
    }
    // The world inertia is derived from the values just set and would otherwise stay stale until
    // the next step.
    body_->updateInertiaTensor();
    body_->setDamping(BulletDamping(drag_), BulletDamping(angularDrag_));
    // With the flag set, Bullet does not put the world's gravity on the body when it is added,
    // which would undo the zero below.
    body_->setFlags(useGravity_ ? body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(useGravity_ && !isKinematic_ ? ToBullet(world_->gravity()) : btVector3(0, 0, 0));
    body_->setLinearFactor(ToBullet(LinearFactor()));
    body_->setAngularFactor(ToBullet(AngularFactor()));
    // Every mode but Discrete is swept the same way.
    const bool continuous = detection_ != CollisionDetectionMode::Discrete && !isKinematic_;
    btVector3 aabbMin, aabbMax;
    body_->getCollisionShape()->getAabb(btTransform::getIdentity(), aabbMin, aabbMax);
    const btVector3 extent = aabbMax - aabbMin;
    const float smallest = colliders_.empty() ? 0.0f : std::max(0.0f, extent[extent.minAxis()]);
    // Bullet sweeps the body in a sub-step that moves it further than this, and zero turns
    // sweeping off. A shape whose bounds measure 1 by 1 by 0.2 gets a threshold of 0.1 and a
    // sphere of radius 0.08.
    body_->setCcdMotionThreshold(continuous ? smallest * 0.5f : 0.0f);
    body_->setCcdSweptSphereRadius(continuous ? smallest * 0.4f : 0.0f);
}

void Rigidbody::TeleportToTransform() {
    const btTransform frame = BodyFrame(transform().position(), transform().rotation());
    body_->setWorldTransform(frame);
    // Moved along with the world transform, because Bullet works out a kinematic body's velocity
    // from the difference and would take the jump for a very fast motion.
    body_->setInterpolationWorldTransform(frame);
    if (!isKinematic_) body_->activate(true);
}

void Rigidbody::WriteBackToTransform() {
    Vec3 p;
    Quat q;
    ObjectPose(p, q);
    transform().SetPose(p, q);
}

// A kinematic body is led from its pose at the first sub-step to the target: with 4 sub-steps it
// is at 25, 50, 75 and 100% of the way. If only a position or a rotation was asked for, the other
// keeps its starting value.
void Rigidbody::BeginSubstep(int substep, int substepCount) {
    if (isKinematic_) {
        if (!movePosition_ && !moveRotation_) return;
        if (substep == 0) ObjectPose(moveStartPosition_, moveStartRotation_);
        const float t = static_cast<float>(substep + 1) / static_cast<float>(substepCount);
        const Vec3 p = glm::mix(moveStartPosition_, movePosition_.value_or(moveStartPosition_), t);
        const Quat q = glm::slerp(moveStartRotation_, moveRotation_.value_or(moveStartRotation_), t);
        // Only the world transform: Bullet derives the kinematic velocity from the step it makes.
        body_->setWorldTransform(BodyFrame(p, q));
        return;
    }
    // Recorded before the forces of this sub-step act and before contacts change the velocity.
    substepStartVelocity_ = ToVec3(body_->getLinearVelocity());
    substepStartAngularVelocity_ = ToVec3(body_->getAngularVelocity());
    if (pendingForce_ != VEC3_ZERO) body_->applyCentralForce(ToBullet(pendingForce_));
    if (pendingTorque_ != VEC3_ZERO) body_->applyTorque(ToBullet(pendingTorque_));
}

// Torques and contacts may have pushed the spin past the limit, so it is cut back after each
// sub-step, keeping its axis.
void Rigidbody::EndSubstep() {
    if (isKinematic_) return;
    const btVector3 w = body_->getAngularVelocity();
    const float speed = w.length();
    if (speed > maxAngularVelocity_) body_->setAngularVelocity(w * (maxAngularVelocity_ / speed));
}

// Forces and move targets last for one fixed step and have to be given again for the next.
// Clearing them any earlier would leave the later sub-steps without them.
void Rigidbody::EndStep() {
    pendingForce_ = pendingTorque_ = VEC3_ZERO;
    movePosition_.reset();
    moveRotation_.reset();
}

// Apart from the mass, which goes through SetMass, values are written straight to the members
// without telling Bullet, so the final handler has to do it.
void Rigidbody::DeclareFields(FieldList<Rigidbody>& f) {
    f.Field<float>("mass", &Rigidbody::mass, &Rigidbody::SetMass, "Mass in kilograms", FieldRange{MIN_MASS, FIELD_MAX});
    f.Field("drag", &Rigidbody::drag_, "How fast its motion dies away", FieldRange{0.0f, FIELD_MAX});
    f.Field("angularDrag", &Rigidbody::angularDrag_, "How fast its spin dies away", FieldRange{0.0f, FIELD_MAX});
    f.Field("useGravity", &Rigidbody::useGravity_, "Falls under gravity");
    f.Field("isKinematic", &Rigidbody::isKinematic_, "Moved by code, not by forces");
    f.Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_, "Fastest spin, radians per second",
            FieldRange{0.0f, FIELD_MAX});
    f.Choice("collisionDetection", &Rigidbody::detection_,
             {{"Discrete", CollisionDetectionMode::Discrete},
              {"Continuous", CollisionDetectionMode::Continuous},
              {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic},
              {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative}},
             "Whether fast motion is swept so it cannot pass through thin colliders");
    f.Choice("interpolation", &Rigidbody::interpolation_,
             {{"None", RigidbodyInterpolation::None},
              {"Interpolate", RigidbodyInterpolation::Interpolate},
              {"Extrapolate", RigidbodyInterpolation::Extrapolate}},
             "How the shown pose follows the physics steps between frames");
    f.Custom("constraints", "a list of names (FreezePositionX ... FreezeAll) or a number", "Axes it may not move or turn on",
             [](Rigidbody& r, const nlohmann::json& value) { return ReadConstraints(value, r.constraints_); });
    f.Field<Vec3>(
        "centerOfMass", &Rigidbody::centerOfMass,
        [](Rigidbody& r, Vec3 center) {
            r.centerOfMass_ = center;
            // Marks the value as chosen, or RefreshMassProperties would replace it with the
            // automatic centre.
            r.centerOfMassSet_ = true;
        },
        "Centre of mass in local space; by default the colliders' centre");
    // Hands the changed settings to a live body in one go; without a body, CreateBody picks them
    // up later.
    f.OnEnd([](Rigidbody& r) {
        if (r.body_) r.world_->BodyTypeChanged(r);
    });
}

}  // namespace Vantoro::Engine
