#include "objects/joints/world_anchored_joint.h"

#include "core/events/event_names.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"

namespace Vantoro::Objects {

void WorldAnchoredJoint::OnEnable() {
    joint_ = GetComponent<Engine::Joint>();
    subscriptions_.Listen(Core::Events::TOGGLE_GRAVITY, [this] { SetJointAnchor(); });
}

void WorldAnchoredJoint::OnDisable() { subscriptions_.StopAll(); }

void WorldAnchoredJoint::SetJointAnchor() {
    Engine::Joint* joint = joint_.get();
    if (!joint) return;
    // Where the joint's own anchor now is; for the usual anchor at the origin, the object's position.
    const Engine::Vec3 point = transform().TransformPoint(joint->anchor());
    const Engine::Rigidbody* connected = joint->connectedBody();
    joint->SetConnectedAnchor(connected ? connected->transform().InverseTransformPoint(point) : point);
}

}  // namespace Vantoro::Objects
