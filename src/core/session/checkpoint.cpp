#include "core/session/checkpoint.h"

#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "core/session/in_game_controller.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {

void Checkpoint::DeclareFields(Engine::FieldList<Checkpoint>& f) {
    f.Include(&RunGate::DeclareFields);
    f.Field("resetPoint", &Checkpoint::resetPoint, "Where a return after a crash puts the bike");
}

void Checkpoint::Pass() {
    PlayPassed();
    if (auto* session = InGameController::Instance())
        session->Checkpoint(resetPoint ? *resetPoint : sceneObject());
    EventManager::Trigger(Events::CHECKPOINT);
}

}  // namespace Vantoro::Core
