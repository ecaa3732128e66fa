#pragma once
// A plate of spikes. A touch by the player from its deadly side springs the spikes (they shoot up
// from their rest height) and throws the rider off; while they rise, every player body part that
// enters the impaling volume is fixed to the plate. The next reset or setup arms them again and
// frees every impaled part.
#include <vector>

#include "core/events/event_subscriptions.h"
#include "engine/assets/component_fields.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "objects/hazards/kill_direction.h"

namespace Vantoro::Objects {

class SpikedPlaneCustomObject : public Engine::Component {
public:
    std::string_view TypeName() const override { return "SpikedPlaneCustomObject"; }
    static void DeclareFields(Engine::FieldList<SpikedPlaneCustomObject>& f);

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void Activate();
    void Reset();
    void Setup();

    int layerMask = 0;
    int layerMaskPin = 0;
    KillDirection direction = KillDirection::All;
    Engine::Ref<Engine::SceneObject> elementsParent;
    Engine::Ref<Engine::BoxCollider> target;
    Engine::Ref<Engine::SceneObject> trigger;
    Engine::Ref<Engine::BoxCollider> triggerCollider;
    float baseScale = 0.5f;
    float maxScale = 1.2f;
    float scaleSpeed = 5.0f;
    bool activated = false;
    bool animated = false;
    float currentScale = 0.0f;
    std::vector<Engine::Ref<Engine::Rigidbody>> pinnedBodies;
    std::vector<Engine::Ref<Engine::FixedJoint>> pinnedConstraintses;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Rise();
    void SetSpikeHeight(float scale);
    bool IsPinned(const Engine::Rigidbody& body) const;
    Core::EventSubscriptions subscriptions_{this};
};

}  // namespace Vantoro::Objects
