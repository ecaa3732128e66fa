/*
 * Copies the blast rules from the level settings when SETUP_OBJECTS fires, then applies them to
 * the colliders in range when the charge goes off. Without settings the fields keep what they
 * hold, by default force 1000, not lethal and the bike not pushed.
 */
#include "objects/breakables/tnt_object.h"

#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "engine/scene/scene_object.h"
#include "objects/breakables/layer_masks.h"

namespace Vantoro::Objects {

void TntObject::DeclareFields(Engine::FieldList<TntObject>& f) {
    f.Include(&ExplosiveCharge::DeclareFields);
    f.Field("objectSettings", &TntObject::objectSettings, "The settings the blast takes its force and rules from");
}

void TntObject::Awake() {
    ExplosiveCharge::Awake();
    // A reference that is already set wins; the object's own component is only the fallback.
    if (!objectSettings) objectSettings = GetComponent<LevelObjectSettingsTnt>();
}

void TntObject::ListenToMore(Core::EventSubscriptions& subscriptions) {
    subscriptions.Listen(Core::Events::SETUP_OBJECTS, [this] { Setup(); });
}

void TntObject::Setup() {
    const auto* settings = objectSettings.get();
    if (!settings) return;
    collideBike = settings->collideBike;
    isLethal = settings->isLethal;
    force = settings->force;
}

void TntObject::Explosion() {
    ShakeCamera();
    for (auto& ref : CollidersInRange()) {
        Engine::Collider* collider = ref.get();
        if (!collider || IsOwn(*collider)) continue;
        Engine::SceneObject& object = collider->sceneObject();
        const bool player = InLayerMask(layerMask, object);
        // Comes before the body lookup, so a player collider without a rigidbody still throws the
        // rider off.
        if (isLethal && player) Core::EventManager::Trigger(Core::Events::RAGDOLL);
        auto* body = object.GetComponentInParent<Engine::Rigidbody>();
        if (!body) continue;
        // The bones are tested first, by the body's own layer, so they are pushed even with
        // collideBike off: force 1000 gives them 100.
        if (InLayerMask(ragdollLayerMask, body->sceneObject()))
            Push(*body, force * RAGDOLL_SHARE);
        else if (collideBike || !player)
            Push(*body, force);
    }
}

}  // namespace Vantoro::Objects
