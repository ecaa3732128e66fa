#pragma once
// A toggle: a trigger volume that, the first time the rider or bike enters it in a run, turns from
// its "off" look to its "on" look and starts every object linked to it. A rebuild turns it off.
#include <cstdint>

#include "core/events/event_subscriptions.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class Collider;
class MeshRenderer;
class SceneObject;
}  // namespace Vantoro::Engine

namespace Vantoro::Objects {

class ToggleScript : public Engine::Component {
public:
    std::string_view TypeName() const override { return "ToggleScript"; }
    static void DeclareFields(Engine::FieldList<ToggleScript>& f);

    void OnTriggerEnter(Engine::Collider& other) override;
    // Fires the toggle: the "on" look, then every level activatable whose toggle is this one.
    void Activate();
    void ResetToggle();
    void Setup() {}
    void ToggleTriggerVisibility();

    // Layers (one bit each) whose colliders trip the toggle.
    int layerMask = 0;
    Engine::Ref<Engine::SceneObject> whenDeactivated;
    Engine::Ref<Engine::SceneObject> whenActivated;
    Engine::Ref<Engine::MeshRenderer> triggerMesh;
    bool activated = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    static bool MayTrip();
    void ActivateLinked(std::int32_t toggleUid) const;

    Core::EventSubscriptions events_{this};
};

}  // namespace Vantoro::Objects
