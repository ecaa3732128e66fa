/*
 * Steers the head joint and two animator flags, choosing each frame by the session's dead flag:
 * alive, the head's target spin follows the motor's torque; dead, its target rotation follows the
 * pelvis's velocity. Awake records the head's pose and joint drives, and the later steps depend on
 * those records. Two events switch the joint between the stiff riding drives and the recorded
 * ones.
 */
#include "bike/rider/character_physic_controller.h"

#include <algorithm>

#include "bike/rider/rider_motor.h"
#include "core/events/event_names.h"
#include "core/state/play_session_state.h"
#include "bike/rider/rider_fields.h"
#include "engine/math/rotation.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Rider {

using Engine::Vec3;

namespace {

// At or below this pelvis speed FollowFlight treats the body as at rest and clears both animator
// flags.
constexpr float MOVING_SPEED = 1.0f;

bool Alive() { return !Core::PlaySessionState::Current().dead; }

}  // namespace

void CharacterPhysicController::DeclareFields(Engine::FieldList<CharacterPhysicController>& f) {
    using Engine::FieldRange;
    f.Field("animatorIK", &CharacterPhysicController::animatorIK, "The rider's animator (limb layers and flags)");
    ObjectField(f, "head", &CharacterPhysicController::head, "Head bone, with its body and joint");
    ObjectField(f, "pelvis", &CharacterPhysicController::pelvis, "Pelvis bone, with its body");
    LayerMaskField(f, "hitLayerMask", &CharacterPhysicController::hitLayerMask, "Layers that count as an obstacle");
    f.Field("collisionCheckDistance", &CharacterPhysicController::collisionCheckDistance, "How far ahead to look (m)",
            FieldRange{0.0f, 100.0f});
    f.Field("collisionCheckRadius", &CharacterPhysicController::collisionCheckRadius, "Radius of the look-ahead (m)",
            FieldRange{0.0f, 10.0f});
    f.Field("headSpring", &CharacterPhysicController::headSpring, "Head stiffness while riding", FieldRange{0.0f, Engine::FIELD_MAX});
    f.Field("headYZDamper", &CharacterPhysicController::headYZDamper, "Head damping while riding", FieldRange{0.0f, Engine::FIELD_MAX});
}

void CharacterPhysicController::Awake() {
    if (head) {
        headRBody = head->GetComponent<Engine::Rigidbody>();
        headJoint = head->GetComponent<Engine::ConfigurableJoint>();
        headStartPosition = head->transform().localPosition();
        headStartRotation = head->transform().localRotation();
    }
    if (pelvis) pelvisRBody = pelvis->GetComponent<Engine::Rigidbody>();
    // The drives must be read before SetHead first changes them, because ResetHead puts these
    // copies back.
    if (headJoint) {
        xDrive = headJoint->angularXDrive();
        yzDrive = headJoint->angularYZDrive();
    }
}

void CharacterPhysicController::Start() {
    // The rider sits at "Frame/Character": the bike root is two levels up.
    const Engine::Transform* frame = transform().parent();
    // With only one level above, that parent is searched instead. If no motor is found, motor_
    // stays null and the torque counts as 0.
    const Engine::Transform* bike = frame && frame->parent() ? frame->parent() : frame;
    if (bike) motor_ = bike->sceneObject().GetComponentInChildren<RiderMotor>(true);
}

void CharacterPhysicController::OnEnable() {
    subscriptions_.Listen(Core::Events::TO_RAGDOLL, [this] { ResetHead(); });
    subscriptions_.Listen(Core::Events::TOGGLE_GRAVITY, [this] { SetHead(); });
}

void CharacterPhysicController::OnDisable() { subscriptions_.StopAll(); }

void CharacterPhysicController::SetLayer(int layer, float weight) {
    if (animatorIK) animatorIK->SetLayerWeight(layer, weight);
}

void CharacterPhysicController::Update() {
    if (Alive())
        TurnHeadWithMotor();
    else
        FollowFlight();
}

void CharacterPhysicController::LateUpdate() {
    // Only the position is pinned, so the joint still turns the head. After death the head is left
    // to move.
    if (Alive() && head) head->transform().SetLocalPosition(headStartPosition);
}

void CharacterPhysicController::TurnHeadWithMotor() {
    if (!headJoint) return;
    // Only negative torque counts. With a fixed step of 0.02 s, torque -1 aims for a y spin of -10
    // and closes 2% of the gap, so 0 becomes -0.2. At torque 0 the step is 4%, and the spin fades
    // back twice as fast.
    const float c = std::clamp(motor_ ? motor_->riderTorque() : 0.0f, -1.0f, 0.0f);
    const float step = std::clamp((c + 2.0f) * engine().time().fixedDeltaTime(), 0.0f, 1.0f);
    const float y = headJoint->targetAngularVelocity().y;
    headJoint->SetTargetAngularVelocity(Vec3(0.0f, y + (c * 10.0f - y) * step, 0.0f));
}

void CharacterPhysicController::FollowFlight() {
    if (!pelvisRBody || !pelvis) return;
    const Vec3 velocity = pelvisRBody->velocity();
    // Leaving early here also keeps a zero velocity away from LookRotation and normalize below.
    if (glm::length(velocity) <= MOVING_SPEED) {
        SetFlags(false, false);
        return;
    }
    if (headJoint && head) {
        const Engine::Transform* parent = head->transform().parent();
        // The roll is about the look direction itself, so forward still points along the velocity.
        // The result is then brought into the parent's space, because the joint compares it with
        // the head's local start rotation.
        const Engine::Quat look = Engine::LookRotation(velocity) * Engine::AngleAxis(-90.0f, Engine::VEC3_FORWARD);
        const Engine::Quat local = parent ? glm::inverse(parent->rotation()) * look : look;
        headJoint->SetTargetRotationLocal(local, headStartRotation);
        // A sleeping body would not follow the new target.
        if (headRBody) headRBody->WakeUp();
    }
    SetFlags(true, ObstacleAhead(pelvis->transform().position(), glm::normalize(velocity)));
}

bool CharacterPhysicController::ObstacleAhead(Vec3 origin, Vec3 direction) const {
    auto* world = Engine::PhysicsWorld::Of(engine());
    if (!world) return false;
    Engine::RaycastHit hit;
    // The sweep looks ahead along the flight. The overlap test after it also counts a collider
    // already touching the sphere at the origin, whichever side it is on.
    if (world->queries().SphereCast(origin, collisionCheckRadius, direction, hit, collisionCheckDistance, hitLayerMask))
        return true;
    return world->queries().OverlapSphereNonAlloc(origin, collisionCheckRadius, overlaps_, hitLayerMask) > 0;
}

void CharacterPhysicController::SetFlags(bool moving, bool obstacle) {
    if (!animatorIK) return;
    animatorIK->SetBool("isMoving", moving);
    animatorIK->SetBool("ObstacleAhead", obstacle);
}

void CharacterPhysicController::ResetHead() {
    if (!headJoint) return;
    // TurnHeadWithMotor no longer runs once the rider is dead, so the spin it last set has to be
    // cleared here.
    headJoint->SetTargetAngularVelocity(Vec3(0.0f));
    headJoint->SetAngularXDrive(xDrive);
    headJoint->SetAngularYZDrive(yzDrive);
}

void CharacterPhysicController::SetHead() {
    // A gravity toggle after death must not stiffen the ragdoll's head again.
    if (!Alive() || !headJoint) return;
    headJoint->SetTargetRotationLocal(headStartRotation, headStartRotation);
    // The current drive is read back and edited so that its other settings, such as the maximum
    // force, stay as they are. The x drive also keeps its damper; only yz gets headYZDamper.
    Engine::JointDrive x = headJoint->angularXDrive();
    x.positionSpring = headSpring;
    headJoint->SetAngularXDrive(x);
    Engine::JointDrive yz = headJoint->angularYZDrive();
    yz.positionSpring = headSpring;
    yz.positionDamper = headYZDamper;
    headJoint->SetAngularYZDrive(yz);
}

}  // namespace Vantoro::Gameplay::Rider
