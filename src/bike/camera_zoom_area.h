#pragma once
// A trigger volume placed in a level that reframes the follow camera once per run when the bike
// passes. Its outline and sign show only while editing.
#include <cstdint>

#include "core/events/event_subscriptions.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class MeshRenderer;
}

namespace Vantoro::Gameplay::Bike {

class CameraZoomArea : public Engine::Component {
public:
    struct ZoomSettings {
        float time = 1.0f;
        float FOV = 60.0f;
        float camDistance = 10.0f;
    };

    CameraZoomArea();
    std::string_view TypeName() const override { return "CameraZoomArea"; }
    // Fields: "zoomSettings" {"time", "FOV", "camDistance"}, "layerMask", "triggerMesh", "signMesh".
    static void DeclareFields(Engine::FieldList<CameraZoomArea>& f);

    ZoomSettings zoomSettings;
    std::uint32_t layerMask = 0xFFFFFFFFu;
    Engine::Ref<Engine::MeshRenderer> triggerMesh;
    Engine::Ref<Engine::MeshRenderer> signMesh;
    bool passed = false;

    void OnTriggerStay(Engine::Collider& other) override;
    void ShowForState();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { ShowForState(); }

private:
    Core::EventSubscriptions events_;
};

}  // namespace Vantoro::Gameplay::Bike
