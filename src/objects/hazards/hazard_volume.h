#pragma once
// A volume that acts on what is inside it (a jump-off zone, a fan's wind). Its drawing helps the
// author place it and is shown only while editing.
#include "core/events/event_subscriptions.h"
#include "engine/assets/component_fields.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Objects {

class HazardVolume : public Engine::Component {
public:
    static void DeclareFields(Engine::FieldList<HazardVolume>& f);
    void ToggleTriggerVisibility();

    int layerMask = 0;
    // The volume's drawing; the first mesh renderer among the descendants when the template names none.
    Engine::Ref<Engine::MeshRenderer> triggerMesh;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    Core::EventSubscriptions subscriptions_{this};
};

}  // namespace Vantoro::Objects
