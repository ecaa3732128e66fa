/*
 * Passing the gate plays its effect, shows the pooled burst and hands the session a return point,
 * then announces it by event.
 */
#include "core/session/checkpoint.h"

#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "core/pools/pools.h"
#include "core/session/in_game_controller.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {

void Checkpoint::DeclareFields(Engine::FieldList<Checkpoint>& f) {
    f.Include(&RunGate::DeclareFields);
    f.Field("resetPoint", &Checkpoint::resetPoint, "Where a return after a crash puts the bike");
    f.Choice("burst", &Checkpoint::burst, {{"None", PoolableId::Unknown}, {"CheckpointBurst", PoolableId::CheckpointBurst}},
             "The pooled burst shown when passed");
}

void Checkpoint::Pass() {
    PlayPassed();
    // Unknown means no burst; otherwise it appears 2.75 above the gate itself, wherever the reset
    // point is.
    if (auto* pools = Pools::instance(); pools && burst != PoolableId::Unknown)
        pools->GetAndActivate(burst, transform().position() + Engine::Vec3(0.0f, 2.75f, 0.0f));
    if (auto* session = InGameController::Instance())
        session->Checkpoint(resetPoint ? *resetPoint : sceneObject());
    // Raised after the session has stored the point, so listeners find it already set.
    EventManager::Trigger(Events::CHECKPOINT);
}

}  // namespace Vantoro::Core
