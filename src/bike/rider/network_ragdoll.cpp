/*
 * Switches a remotely driven rider between posed and simulated bones. On waking it walks its own
 * hierarchy, records the pose of each object on the ragdoll layers and makes those parts passive;
 * the two public calls then flip that recorded list, the limb chains and the character's parent
 * together.
 */
#include "bike/rider/network_ragdoll.h"

#include "bike/rider/ik.h"
#include "bike/rider/rider_fields.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Rider {

void NetworkRagdoll::DeclareFields(Engine::FieldList<NetworkRagdoll>& f) {
    LayerMaskField(f, "ragdollLayerMask", &NetworkRagdoll::ragdollLayerMask, "Layers of the ragdoll's bones");
    Rider::DeathSound::Declare(f, &NetworkRagdoll::sound);
}

void NetworkRagdoll::Awake() {
    parts.clear();
    Collect(transform());
    if (Engine::Transform* c = transform().Find("Character")) character = &c->sceneObject();
    if (Engine::Transform* parent = transform().parent()) bike = &parent->sceneObject();
}

void NetworkRagdoll::Collect(Engine::Transform& t) {
    Engine::SceneObject& object = t.sceneObject();
    const int layer = object.layer();
    // The mask has one bit per layer, so layer 9 tests bit 512; the range check keeps the shift
    // within 32 bits.
    if (layer >= 0 && layer < 32 && (ragdollLayerMask & (1u << layer)) != 0) {
        Part part{&object, t.localPosition(), t.localRotation(), object.GetComponent<Engine::Rigidbody>(),
                  object.GetComponent<Engine::Collider>(), {}};
        if (part.rigidbody) {
            part.constraints = part.rigidbody->constraints();
            part.rigidbody->SetKinematic(true);
        }
        if (part.collider) part.collider->SetEnabled(false);
        parts.push_back(part);
    }
    for (Engine::Transform* child : t.children()) Collect(*child);
}

// Searches below this object on each call, so the character must be under it at that moment.
void NetworkRagdoll::SetChainsEnabled(bool enabled) {
    std::vector<IK*> chains;
    sceneObject().GetComponentsInChildren(chains, true);
    for (IK* chain : chains) chain->SetEnabled(enabled);
}

void NetworkRagdoll::ToRagdoll(Engine::Vec3 velocity) {
    for (auto& part : parts) {
        if (part.rigidbody) {
            part.rigidbody->SetKinematic(false);
            part.rigidbody->SetVelocity(velocity);
        }
        if (part.collider) part.collider->SetEnabled(true);
    }
    // Has to come before the character moves to the bike, where the search would no longer find
    // its chains.
    SetChainsEnabled(false);
    // The speed stands in for the hit strength: 10 with a hitMax of 20 gives half volume before
    // the random factor.
    sound.Play(glm::length(velocity), transform(), engine().random());
    if (character && bike) character->transform().SetParent(&bike->transform());
}

void NetworkRagdoll::FromRagdoll() {
    for (auto& part : parts) {
        if (!part.object) continue;
        // Poses are local, so they fit wherever the bike has moved since they were recorded.
        part.object->transform().SetLocalPose(part.localPosition, part.localRotation);
        if (part.rigidbody) {
            part.rigidbody->SetKinematic(true);
            part.rigidbody->SetConstraints(part.constraints);
        }
        if (part.collider) part.collider->SetEnabled(false);
    }
    // Back under this object first: the limb chains are found below it.
    if (character) {
        character->transform().SetParent(&transform());
        character->transform().SetLocalRotation(Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    SetChainsEnabled(true);
}

}  // namespace Vantoro::Gameplay::Rider
