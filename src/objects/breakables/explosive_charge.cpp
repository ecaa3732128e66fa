/*
 * Carries a charge through one detonation per run and back at the rebuild. Detonate plays the
 * effects, lets the derived class act through Explosion, then parks the object; LateUpdate
 * finishes by hiding it. Unlike a shattered Breakable it is not deactivated, so it still hears
 * REBUILD_LEVEL and can reset itself. exploaded lasts only until that LateUpdate, while spent_
 * holds until the reset.
 */
#include "objects/breakables/explosive_charge.h"

#include "bike/camera_follow.h"
#include "core/events/event_names.h"
#include "core/pools/pools.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "frontend/sound/sound_manager.h"
#include "objects/breakables/breakable.h"
#include "objects/breakables/layer_masks.h"
#include "objects/physics_utils.h"

namespace Vantoro::Objects {

void ExplosiveCharge::DeclareFields(Engine::FieldList<ExplosiveCharge>& f) {
    f.Include(&Activatable::DeclareFields);
    f.Field("explosionFalloff", &ExplosiveCharge::explosionFalloff, "Blast radius, metres",
            Engine::FieldRange{0.0f, Engine::FIELD_MAX});
    f.Field("sound", &ExplosiveCharge::sound, "Effect of the blast");
    DeclareLayerMask(f, "layerMaskTargets", &ExplosiveCharge::layerMaskTargets, "Layers the blast reaches");
    DeclareLayerMask(f, "layerMask", &ExplosiveCharge::layerMask, "The player's layers");
    DeclareLayerMask(f, "ragdollLayerMask", &ExplosiveCharge::ragdollLayerMask, "Layers of the rider's ragdoll parts");
    f.Field("rend", &ExplosiveCharge::rend, "The renderer switched off when it goes off; the first one below when unset");
}

void ExplosiveCharge::Awake() {
    if (!rend) rend = sceneObject().GetComponentInChildren<Engine::RenderComponent>(true);
    rigid = GetComponent<Engine::Rigidbody>();
    std::vector<Engine::Collider*> found;
    sceneObject().GetComponentsInChildren(found, true);
    colliders_.assign(found.begin(), found.end());
}

void ExplosiveCharge::OnEnable() {
    subscriptions_.Listen(Core::Events::REBUILD_LEVEL, [this] { ResetExplosive(); });
    // Lets a derived class add its own events to the same set, which OnDisable ends in one call.
    ListenToMore(subscriptions_);
}

void ExplosiveCharge::OnDisable() { subscriptions_.StopAll(); }

void ExplosiveCharge::Detonate() {
    // A charge goes off once a run; a later toggle or hit finds it spent.
    if (spent_) return;
    Engine::Log::Info("ExplosiveCharge::Detonate", "{}", sceneObject().name());
    // The flags go up before the effects and the blast, so anything there that leads back to
    // Detonate finds the charge spent.
    exploaded = true;
    spent_ = true;
    returnPending_ = true;
    const Engine::Vec3 at = transform().position();
    if (auto* pools = Core::Pools::instance()) pools->GetAndActivate(Core::PoolableId::ExplosionFire, at);
    if (auto* sounds = Frontend::SoundManager::Instance(); sounds && !sound.empty()) sounds->PlaySfxAtPosition(sound, at);
    // Has to run before the move: the blast query, the push and the camera shake all measure from
    // the charge's current position.
    Explosion();
    SetCollidersEnabled(false);
    transform().SetPosition(Breakable::PARKED_POSITION);
}

void ExplosiveCharge::LateUpdate() {
    if (returnPending_) ExploadedReturn();
}

// Makes the parked body kinematic so that it stays put instead of falling, and hides the renderer.
void ExplosiveCharge::ExploadedReturn() {
    returnPending_ = false;
    exploaded = false;
    if (auto* body = rigid.get()) body->SetKinematic(true);
    if (auto* r = rend.get()) r->SetEnabled(false);
}

void ExplosiveCharge::ResetExplosive() {
    if (auto* r = rend.get()) r->SetEnabled(true);
    // Must come before spent_ is cleared, because SetCollidersEnabled ignores a request to turn on
    // for a charge that is not spent.
    SetCollidersEnabled(true);
    returnPending_ = false;
    exploaded = false;
    spent_ = false;
}

void ExplosiveCharge::SetCollidersEnabled(bool on) {
    // Only a charge that went off turns its colliders off, so only then are they turned back on.
    if (on && !spent_) return;
    for (auto& collider : colliders_)
        if (auto* c = collider.get()) c->SetEnabled(on);
}

void ExplosiveCharge::ShakeCamera() const {
    auto* camera = Gameplay::Bike::CameraFollow::Instance();
    if (!camera || !camera->target) return;
    const float d = glm::distance(camera->target->transform().position(), transform().position());
    // The shake fades linearly with distance: strongest at the charge, half at half of
    // SHAKE_DISTANCE, and none from that distance on.
    if (d < SHAKE_DISTANCE) camera->ExplosionShake((SHAKE_DISTANCE - d) * SHAKE_PER_METRE);
}

std::span<Engine::Ref<Engine::Collider>> ExplosiveCharge::CollidersInRange() const {
    auto* world = Engine::PhysicsWorld::Of(engine());
    // Without a physics world the blast simply reaches nothing.
    if (!world) return {};
    return PhysicsUtils::OverlapSphere(*world, transform().position(), explosionFalloff, layerMaskTargets);
}

void ExplosiveCharge::Push(Engine::Rigidbody& body, float power) const {
    // Existing motion is dropped first, so a body racing towards the charge is thrown just like
    // one at rest.
    body.SetVelocity(Engine::Vec3(0.0f));
    body.AddExplosionForce(power, transform().position(), explosionFalloff, UPWARDS_MODIFIER, Engine::ForceMode::Force);
}

bool ExplosiveCharge::IsOwn(const Engine::Collider& collider) const {
    // Climbs from the collider through its parents, so colliders on child objects count as the
    // charge's own too.
    for (const Engine::Transform* t = &collider.transform(); t; t = t->parent())
        if (t == &transform()) return true;
    return false;
}

}  // namespace Vantoro::Objects
