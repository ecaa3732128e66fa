#pragma once
// A body hinged to the world (a swinging platform, a spinning wheel): whenever gravity is switched
// (freeze, unfreeze, the editor's test) its joint is anchored again where the body now is, so it
// turns about the place the author last put it rather than where it was first built.
#include "core/events/event_subscriptions.h"
#include "engine/physics/joint.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Objects {

class WorldAnchoredJoint : public Engine::Component {
public:
    WorldAnchoredJoint() : subscriptions_(this) {}

    void SetJointAnchor();
    Engine::Joint* joint() const { return joint_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Joint> joint_;
    Core::EventSubscriptions subscriptions_;
};

}  // namespace Vantoro::Objects
