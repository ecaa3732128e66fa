/*
 * Watches the rider's contacts and switches the whole rig between riding and tumbling. Setup
 * gathers the bike's objects with their bodies, colliders and constraints into one list, which the
 * crash, the reset and the pause all walk. The `ragdoll` flag guards the paths: while it is set,
 * contacts and the pelvis follower do nothing, and a second crash is ignored. Crashing and
 * resetting mirror each other, so a change made in one usually needs its opposite in the other.
 */
#include "bike/rider/ragdoll.h"

#include <algorithm>

#include "bike/rider/configurable_joint_ik.h"
#include "bike/rider/ik.h"
#include "bike/rider/rider_camera.h"
#include "core/events/event_names.h"
#include "bike/rider/rider_fields.h"
#include "engine/math/rotation.h"
#include "engine/physics/collision.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Rider {

using Engine::Rigidbody;
using Engine::Transform;

namespace {

constexpr float PINNED_SECONDS = 1.0f;
// Share of the speed before the hit that the bones take over: 10 m/s leaves them with 5.
constexpr float INHERITED_SPEED = 0.5f;

// Goes depth first: a child's whole subtree is searched before its next sibling, and the first
// match wins when names repeat.
Transform* FindBelow(Transform& t, const std::string& name) {
    for (Transform* child : t.children()) {
        if (child->sceneObject().name() == name) return child;
        if (Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void Ragdoll::DeclareFields(Engine::FieldList<Ragdoll>& f) {
    f.Field("force", &Ragdoll::force, "Impulse above which a hit crashes", Engine::FieldRange{0.0f, Engine::FIELD_MAX});
    LayerMaskField(f, "ragdollLayerMask", &Ragdoll::ragdollLayerMask, "Layers of the ragdoll's bones");
    Rider::DeathSound::Declare(f, &Ragdoll::sound);
}

bool Ragdoll::OnRagdollLayer(const Engine::SceneObject& object) const {
    // Shifting by a negative number or by 32 and more is undefined, so the range is tested before
    // the bit.
    return object.layer() >= 0 && object.layer() < 32 && (ragdollLayerMask & (1u << object.layer())) != 0;
}

void Ragdoll::Awake() {
    // A rig whose collider and object list are already filled in is not set up again.
    if (!characterCollider || ragdollObjects.empty()) {
        Engine::Log::Info("Ragdoll::Awake", "Setup Ragdoll");
        SetupRagdoll();
    }
}

void Ragdoll::SetupRagdoll() {
    characterPelvisJoint = GetComponent<Engine::ConfigurableJoint>();
    Transform* parent = transform().parent();
    // The bike is the grandparent when there is one, otherwise the direct parent; with neither,
    // setup stops before touching anything on the rig.
    Transform* bike = parent && parent->parent() ? parent->parent() : parent;
    if (!bike) {
        Engine::Log::Error("Ragdoll::SetupRagdoll", "'{}' is not on a bike", sceneObject().name());
        return;
    }
    Bike = &bike->sceneObject();
    // Emptied first so that a repeated setup does not list objects twice.
    ragdollObjects.clear();
    CollectObjects(*bike);
    Engine::Log::Info("Ragdoll::SetupRagdoll", "Setup Ragdoll: {} name=={}", ragdollObjects.size(), bike->sceneObject().name());

    if (Transform* colliderObject = transform().Find("CharacterCollider")) {
        characterCollider = colliderObject->sceneObject().GetComponent<Engine::Collider>();
        Engine::Log::Info("Ragdoll::SetupRagdoll", "characterCollider: {}", characterCollider ? "found" : "missing");
    }
    if (characterCollider) characterCollider->SetEnabled(true);
    characterRigidbody = GetComponent<Rigidbody>();
    if (characterRigidbody) {
        characterRigidbody->SetKinematic(false);
        characterRigidbody->SetInterpolation(Engine::RigidbodyInterpolation::None);
    }
    Transform* frameTransform = bike->Find("Frame");
    if (frameTransform) {
        frame = frameTransform->sceneObject().GetComponent<Rigidbody>();
        if (Transform* p = frameTransform->Find("Character/Armature/Pelvis")) pelvis = &p->sceneObject();
    }
    if (pelvis) pelvisRigidbody = pelvis->GetComponent<Rigidbody>();
    std::vector<IK*> limbs;
    sceneObject().GetComponentsInChildren(limbs, true);
    iks.assign(limbs.begin(), limbs.end());
    std::vector<ConfigurableJointIK*> physicLimbs;
    sceneObject().GetComponentsInChildren(physicLimbs, true);
    physicIKs.assign(physicLimbs.begin(), physicLimbs.end());
    if (Transform* target = FindBelow(*bike, "CamTarget")) cameraTarget_ = &target->sceneObject();
}

void Ragdoll::CollectObjects(Transform& t) {
    Engine::SceneObject& object = t.sceneObject();
    RagdollObject entry{&object, object.GetComponent<Rigidbody>(), object.GetComponent<Engine::Collider>(), {}};
    if (Rigidbody* body = entry.rigidbody.get()) {
        Engine::Log::Debug("Ragdoll::SetupRagdoll", "Body RagdollObject to: {}", object.name());
        // Recorded while the body is still untouched; ToRagdoll clears the bones' constraints and
        // FromRagdoll puts these back.
        entry.constraints = body->constraints();
        if (OnRagdollLayer(object)) {
            // The head stays as it is instead of becoming kinematic, and is remembered because
            // FreezeRagdoll must pause it while the rider is alive.
            if (object.name() == "Head")
                head = body;
            else
                body->SetKinematic(true);
        }
    } else {
        Engine::Log::Debug("Ragdoll::SetupRagdoll", "NOT body RagdollObject to: {}", object.name());
    }
    if (entry.collider && OnRagdollLayer(object)) entry.collider->SetEnabled(false);
    // Objects off the ragdoll layers go in too, so the users of the list test the layer again
    // before treating an entry as a bone.
    ragdollObjects.push_back(entry);
    for (Transform* child : t.children()) CollectObjects(*child);
}

void Ragdoll::OnEnable() {
    subscriptions_.Listen(Core::Events::RAGDOLL, [this] { ToRagdoll(); });
    subscriptions_.Listen(Core::Events::TOGGLE_GRAVITY, [this] { FreezeRagdoll(); });
}

void Ragdoll::OnDisable() { subscriptions_.StopAll(); }

void Ragdoll::FixedUpdate() {
    if (ragdoll) return;
    FollowPelvis();
    // Sampled on each fixed step before a crash, because a collision can already have changed the
    // body's own velocity by the time it is reported.
    if (characterRigidbody) velocityBeforeHit = characterRigidbody->velocity();
}

void Ragdoll::FollowPelvis() {
    if (!characterCollider || !pelvis) return;
    Transform& t = characterCollider->transform();
    t.SetPose(pelvis->transform().position(), pelvis->transform().rotation());
    // Rolling with the pelvis would tip the capsule into the bike; keep pitch and heading only.
    const Engine::Vec3 euler = t.localEulerAngles();
    t.SetLocalEulerAngles(Engine::Vec3(euler.x, euler.y, 0.0f));
}

void Ragdoll::OnCollisionEnter(const Engine::Collision& collision) {
    if (ragdoll) return;
    const float impulse = glm::length(collision.impulse());
    const Rigidbody* other = collision.rigidbody();
    // A light body moving into the rider counts only its mass fraction of the impulse.
    const float hit = !other || other->isKinematic() ? impulse : impulse * std::clamp(other->mass(), 0.0f, 1.0f);
    if (hit > force) Crash(hit);
}

void Ragdoll::OnCollisionStay(const Engine::Collision&) {
    if (ragdoll) return;
    // Adds up over the steps of a lasting contact; OnCollisionExit sets it back to 0, so short
    // touches do not build up to a crash.
    collisionTime += engine().time().fixedDeltaTime();
    if (collisionTime > PINNED_SECONDS) {
        // No single impulse measures a long contact, so the configured hitMin sets how loud this
        // crash is.
        Crash(sound.hitMin);
        collisionTime = 0.0f;
    }
}

void Ragdoll::OnCollisionExit(const Engine::Collision&) { collisionTime = 0.0f; }

// The sound belongs to crashes found through contacts; the event subscription calls ToRagdoll
// directly and so plays none from here.
void Ragdoll::Crash(float hitForce) {
    ToRagdoll();
    DeathSound(hitForce);
}

void Ragdoll::ToRagdoll() {
    if (ragdoll) return;
    // Set before the event is raised, so a listener that asks for a crash again returns at the
    // guard above.
    ragdoll = true;
    Core::EventManager::Trigger(Core::Events::TO_RAGDOLL);
    // Read before the root body is made kinematic further down; every bone starts with this same
    // spin.
    const Engine::Vec3 spin = characterRigidbody ? characterRigidbody->angularVelocity() : Engine::Vec3(0.0f);
    for (auto& o : ragdollObjects) {
        if (!o.object) continue;
        const bool bone = OnRagdollLayer(*o.object);
        if (Rigidbody* body = o.rigidbody.get()) {
            // Only the bones tumble freely. The bike's own bodies keep their hold in the play
            // plane: freed in depth, a bike with nobody on it falls over on its side, and from the
            // side camera its wheels look as if they sank into the ground.
            if (bone) {
                body->SetKinematic(false);
                body->SetVelocity(velocityBeforeHit * INHERITED_SPEED);
                body->SetAngularVelocity(spin);
                body->SetConstraints(Engine::RigidbodyConstraints::None);
            }
        }
        if (o.collider && bone) o.collider->SetEnabled(true);
    }
    for (auto& ik : iks)
        if (ik) {
            // The kinematic chain has been overwriting the end's rotation, so the hand or foot
            // goes back to its starting one before the chain stops.
            ik->ResetEndRotation();
            ik->SetEnabled(false);
        }
    // The joint-driven chains take over only now that the kinematic ones are off, so the two do
    // not pose the same limbs together.
    for (auto& chain : physicIKs)
        if (chain) chain->SetEnabled(true);
    if (pelvis) ChangeCameraTarget(&pelvis->transform(), pelvisRigidbody.get());
    if (characterRigidbody) characterRigidbody->SetKinematic(true);
    // Lets go of the frame, which is the connected body while riding.
    if (characterPelvisJoint) characterPelvisJoint->SetConnectedBody(nullptr);
    if (characterCollider) characterCollider->SetEnabled(false);
    // Hangs the rider directly under the bike, so a frame that keeps moving no longer carries it
    // along.
    if (Bike) transform().SetParent(&Bike->transform());
}

void Ragdoll::FromRagdoll() {
    if (!ragdoll) return;
    ragdoll = false;
    Core::EventManager::Trigger(Core::Events::FROM_RAGDOLL);
    for (auto& o : ragdollObjects) {
        if (!o.object) continue;
        const bool bone = OnRagdollLayer(*o.object);
        if (Rigidbody* body = o.rigidbody.get()) {
            if (bone) body->SetKinematic(true);
            // Applies to the bike's bodies as well as the bones, while only bones become kinematic
            // again.
            body->SetConstraints(o.constraints);
        }
        if (o.collider && bone) o.collider->SetEnabled(false);
    }
    for (auto& ik : iks)
        if (ik) ik->SetEnabled(true);
    for (auto& chain : physicIKs)
        if (chain) chain->SetEnabled(false);
    // The root was made kinematic for the crash; left so, it would pin the frame through its joint
    // and the bike could not move after the reset.
    if (characterRigidbody) characterRigidbody->SetKinematic(false);
    // Ties the rider to the frame again. Rider and frame should already be back in their riding
    // poses, which is why the reset calls ParentBack first.
    if (characterPelvisJoint) characterPelvisJoint->SetConnectedBody(frame.get());
    if (characterCollider) characterCollider->SetEnabled(true);
    if (cameraTarget_) ChangeCameraTarget(&cameraTarget_->transform(), frame.get());
}

// Changes only the parent; the flag, bodies and joint wait for FromRagdoll.
void Ragdoll::ParentBack() {
    if (frame) transform().SetParent(&frame->transform());
}

void Ragdoll::FreezeRagdoll() {
    // The event alternates freeze and unfreeze, so flipping each body's state is enough; the
    // velocities are kept across the pause.
    auto toggle = [](Rigidbody& body) { body.SetKinematic(!body.isKinematic(), Engine::VelocityOnSwitch::Keep); };
    if (!ragdoll) {
        // While riding, the other bones are already kinematic, and flipping them would set them
        // loose.
        if (head) toggle(*head);
        return;
    }
    // After a crash the bones are simulated, so each is flipped; the bike's own bodies are left
    // out by the layer test.
    for (auto& o : ragdollObjects)
        if (o.object && o.rigidbody && OnRagdollLayer(*o.object)) toggle(*o.rigidbody);
}

void Ragdoll::DeathSound(float hitForce) { sound.Play(hitForce, transform(), engine().random()); }

void Ragdoll::ChangeCameraTarget(Transform* target, Rigidbody* body) const {
    RiderCamera* camera = RiderCamera::Current();
    // A camera that is not following keeps its present target.
    if (camera && camera->IsFollowing()) camera->ChangeTarget(target, body);
}

}  // namespace Vantoro::Gameplay::Rider
