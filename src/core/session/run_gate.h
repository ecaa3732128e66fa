#pragma once
// What a checkpoint and the finish share: the bike passes them once per run, they sound and
// change their look when passed, their trigger volume is shown while editing and hidden in play,
// and every switch of the game state arms them again.
#include <string>

#include "core/events/event_subscriptions.h"
#include "engine/assets/component_fields.h"
#include "engine/math/math_types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class Collider;
class MeshRenderer;
}  // namespace Vantoro::Engine

namespace Vantoro::Core {

class RunGate : public Engine::Component {
public:
    static void DeclareFields(Engine::FieldList<RunGate>& f);

    void OnTriggerStay(Engine::Collider& other) override;
    void ToggleTriggerVisibility();

    std::string sound;
    int layerMask = ~0;
    Engine::Ref<Engine::MeshRenderer> triggerMesh;
    // The part that changes colour when passed (the gate's banner), and its two colours.
    Engine::Ref<Engine::MeshRenderer> passLook;
    Engine::Vec4 armedColor{0.2f, 0.6f, 0.25f, 1.0f};
    Engine::Vec4 passedColor{0.95f, 0.75f, 0.2f, 1.0f};
    bool passed = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { ToggleTriggerVisibility(); }
    // The gate was passed: its own consequence for the run.
    virtual void Pass() = 0;
    void PlayPassed();

private:
    void ShowPassed(bool shown);

    EventSubscriptions events_{this};
};

}  // namespace Vantoro::Core
