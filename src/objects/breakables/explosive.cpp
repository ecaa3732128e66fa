/*
 * Decides which contacts set a charge off and what its blast does to things in range. Hit filters
 * and weighs a contact, then calls the inherited Detonate, which calls back into Explosion while
 * the charge is still in place.
 */
#include "objects/breakables/explosive.h"

#include <algorithm>

#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "engine/physics/collision.h"
#include "engine/scene/scene_object.h"
#include "objects/breakables/layer_masks.h"

namespace Vantoro::Objects {

void Explosive::DeclareFields(Engine::FieldList<Explosive>& f) {
    f.Include(&ExplosiveCharge::DeclareFields);
    f.Field("detonateForce", &Explosive::detonateForce, "Impact speed that sets it off",
            Engine::FieldRange{0.0f, Engine::FIELD_MAX});
    f.Field("explosionPower", &Explosive::explosionPower, "Blast force", Engine::FieldRange{0.0f, Engine::FIELD_MAX});
    f.Field("ragdollOnPlayerMask", &Explosive::ragdollOnPlayerMask,
            "Only the player's touch sets it off, and its blast always throws the rider off");
}

void Explosive::OnCollisionEnter(const Engine::Collision& collision) {
    Hit(glm::length(collision.relativeVelocity()), collision.gameObject(), collision.rigidbody());
}

// With detonateForce 8, a 0.5 kg crate at 12 counts as 6 and does nothing, while a player body of
// the same mass counts as 12 and detonates. A speed of exactly 8 is not enough.
void Explosive::Hit(float relativeSpeed, const Engine::SceneObject& other, const Engine::Rigidbody* otherBody) {
    if (exploaded || spent()) return;
    const bool player = InLayerMask(layerMask, other);
    if (ragdollOnPlayerMask && !player) return;
    float s = relativeSpeed;
    // The player's bodies count at full speed; anything else lighter than 1 kg by its mass.
    if (otherBody && !otherBody->isKinematic() && !player) s *= std::clamp(otherBody->mass(), 0.0f, 1.0f);
    if (s > detonateForce) Detonate();
}

void Explosive::Explosion() {
    ShakeCamera();
    if (ragdollOnPlayerMask) Core::EventManager::Trigger(Core::Events::RAGDOLL);
    for (auto& ref : CollidersInRange()) {
        Engine::Collider* collider = ref.get();
        // The charge's colliders are still enabled during the blast, so without IsOwn it could
        // push itself.
        if (!collider || IsOwn(*collider)) continue;
        Engine::SceneObject& object = collider->sceneObject();
        // The player-only form has already raised the event above, whether or not the rider is in
        // range.
        if (!ragdollOnPlayerMask && InLayerMask(layerMask, object)) Core::EventManager::Trigger(Core::Events::RAGDOLL);
        auto* body = object.GetComponent<Engine::Rigidbody>();
        if (!body) continue;
        // Ragdoll parts get their own share of the power instead of the full blast.
        Push(*body, InLayerMask(ragdollLayerMask, object) ? explosionPower * RAGDOLL_SHARE : explosionPower);
    }
}

}  // namespace Vantoro::Objects
