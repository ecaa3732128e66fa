#pragma once
// A star to pick up: the bike touching it collects it with a burst and a sound. It comes back on
// every switch of the game state, on a return to a checkpoint (unless saved) and on an editor
// rebuild.
#include <string>

#include "core/events/event_subscriptions.h"
#include "core/pools/poolable_id.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class Collider;
class RenderComponent;
}  // namespace Vantoro::Engine

namespace Vantoro::Core {

class Star : public Engine::Component {
public:
    std::string_view TypeName() const override { return "Star"; }
    static void DeclareFields(Engine::FieldList<Star>& f);

    void OnTriggerStay(Engine::Collider& other) override;
    void ResetStar();
    void ResetStarNotSaved();
    bool collected() const { return collected_; }

    int layerMask = ~0;
    PoolableId burst = PoolableId::Unknown;  // the pooled burst shown when collected
    std::string sound;
    Engine::Ref<Engine::Collider> coll;
    Engine::Ref<Engine::RenderComponent> rend;
    // The trigger volume's visual, shown only while editing.
    Engine::Ref<Engine::RenderComponent> triggerMesh;
    // The spinning component, switched off with the star.
    Engine::Ref<Engine::Component> rotateScript;
    bool saved = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetAvailable(bool available);
    void ShowTriggerWhileEditing();

    EventSubscriptions events_{this};
    bool collected_ = false;
};

}  // namespace Vantoro::Core
