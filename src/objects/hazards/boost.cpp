/*
 * Turns the player's contact with the pad into one BOOST event carrying the time and force
 * factors, each 1 when the object has no settings.
 */
#include "objects/hazards/boost.h"

#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "engine/physics/collider.h"
#include "objects/hazards/play_state_check.h"
#include "objects/level_object_settings_boost.h"

namespace Vantoro::Objects {

void Boost::DeclareFields(Engine::FieldList<Boost>& f) {
    f.Field("layerMask", &Boost::layerMask, "The player's layers (one bit each)");
}

float Boost::timeKoef() const {
    const auto* settings = GetComponent<LevelObjectSettingsBoost>();
    return settings ? settings->timeKoef : 1.0f;
}

float Boost::forceKoef() const {
    const auto* settings = GetComponent<LevelObjectSettingsBoost>();
    return settings ? settings->forceKoef : 1.0f;
}

// Handling the stay and not only the entry lets a player who is already inside take the pickup
// once the play state check passes.
void Boost::OnTriggerStay(Engine::Collider& other) {
    if (!PlayStateCheck::Passes()) return;
    if (!sceneObject().activeSelf()) return;  // a second collider of the bike in the same step
    if (!PlayStateCheck::InMask(layerMask, other.sceneObject().layer()) || other.isTrigger()) return;
    // Switched off before the event goes out, so a later callback in this step stops at the
    // activeSelf test and sends no second boost.
    sceneObject().SetActive(false);
    Core::EventManager::Trigger(Core::Events::BOOST, timeKoef(), forceKoef());
}

}  // namespace Vantoro::Objects
