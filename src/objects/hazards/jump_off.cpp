/*
 * Raises RAGDOLL while a solid player collider is inside the volume and the session is not yet
 * marked dead.
 */
#include "objects/hazards/jump_off.h"

#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "core/state/play_session_state.h"
#include "engine/physics/collider.h"
#include "objects/hazards/play_state_check.h"

namespace Vantoro::Objects {

void JumpOff::OnTriggerStay(Engine::Collider& other) {
    if (!PlayStateCheck::Passes()) return;
    if (!PlayStateCheck::InMask(layerMask, other.sceneObject().layer()) || other.isTrigger()) return;
    // The callback repeats while the collider stays inside; without this test the event would keep
    // firing after the rider's death.
    if (Core::PlaySessionState::Current().dead) return;
    Core::EventManager::Trigger(Core::Events::RAGDOLL);
}

}  // namespace Vantoro::Objects
