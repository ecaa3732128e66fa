/*
 * Passing the gate raises the checkpoint event, plays its effect and then has the session end the
 * run.
 */
#include "core/session/finish.h"

#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "core/session/in_game_controller.h"

namespace Vantoro::Core {

void Finish::Pass() {
    EventManager::Trigger(Events::CHECKPOINT);
    PlayPassed();
    if (auto* session = InGameController::Instance()) session->Finish();
}

}  // namespace Vantoro::Core
