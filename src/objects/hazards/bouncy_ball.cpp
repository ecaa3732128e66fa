/*
 * Moves the joint's anchor to the ball's current position on TOGGLE_GRAVITY, while the component
 * is enabled.
 */
#include "objects/hazards/bouncy_ball.h"

#include "core/events/event_names.h"
#include "engine/scene/transform.h"

namespace Vantoro::Objects {

void BouncyBall::OnEnable() {
    subscriptions_.Listen(Core::Events::TOGGLE_GRAVITY, [this] { SetJointAnchor(); });
}

void BouncyBall::SetJointAnchor() {
    auto* tether = joint.get();
    if (!tether) return;
    // Automatic anchoring goes off so that the explicit anchor holds. That anchor is in the
    // connected body's local space, or in world space without a body.
    tether->SetAutoConfigureConnectedAnchor(false);
    tether->SetConnectedAnchor(tether->connectedBody() ? tether->connectedBody()->transform().InverseTransformPoint(transform().position())
                                                       : transform().position());
}

}  // namespace Vantoro::Objects
