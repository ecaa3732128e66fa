#pragma once
// A ball tethered by its joint to where it stands: each switch of gravity (the editor's test,
// freeze and unfreeze) moves the tether's world anchor to the ball's current position.
#include "core/events/event_subscriptions.h"
#include "engine/assets/component_fields.h"
#include "engine/physics/configurable_joint.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Objects {

class BouncyBall : public Engine::Component {
public:
    std::string_view TypeName() const override { return "BouncyBall"; }
    static void DeclareFields(Engine::FieldList<BouncyBall>& f) {}
    void SetJointAnchor();

    Engine::Ref<Engine::ConfigurableJoint> joint;

protected:
    void Awake() override { joint = GetComponent<Engine::ConfigurableJoint>(); }
    void OnEnable() override;
    void OnDisable() override { subscriptions_.StopAll(); }

private:
    Core::EventSubscriptions subscriptions_{this};
};

}  // namespace Vantoro::Objects
