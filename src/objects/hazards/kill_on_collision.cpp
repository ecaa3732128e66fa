/*
 * Sends RAGDOLL when a collision begins with an object on a player layer and the side test passes.
 * A touch that merely continues sends nothing more.
 */
#include "objects/hazards/kill_on_collision.h"

#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "engine/physics/collision.h"
#include "objects/hazards/play_state_check.h"

namespace Vantoro::Objects {

// These strings are what templates use to name a side, so renaming one breaks the match with
// templates that hold the old name.
std::vector<std::pair<std::string, KillDirection>> KillDirectionNames() {
    return {{"All", KillDirection::All},
            {"Top", KillDirection::Top},
            {"Bot", KillDirection::Bot},
            {"Left", KillDirection::Left},
            {"Right", KillDirection::Right}};
}

void KillOnCollision::DeclareFields(Engine::FieldList<KillOnCollision>& f) {
    f.Field("layerMask", &KillOnCollision::layerMask, "The player's layers (one bit each)");
    f.Choice("direction", &KillOnCollision::direction, KillDirectionNames(), "The side from which a touch kills");
}

void KillOnCollision::OnCollisionEnter(const Engine::Collision& collision) {
    if (!PlayStateCheck::InMask(layerMask, collision.gameObject().layer())) return;
    // The side is judged in this object's own axes, so it turns with the object: rolled by 180
    // degrees, its Top faces the ground.
    if (!KillDirectionTest::Counts(direction, collision, transform())) return;
    Core::EventManager::Trigger(Core::Events::RAGDOLL);
}

}  // namespace Vantoro::Objects
