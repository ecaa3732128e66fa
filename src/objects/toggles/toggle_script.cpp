/*
 * Runs a one-shot trigger: an entering collider passes the state and layer checks, then Activate()
 * swaps the two looks and starts the linked objects. `activated` is the latch between these steps,
 * set on firing and cleared by ResetToggle() on a level rebuild. The trigger volume's drawing
 * follows the game state separately.
 */
#include "objects/toggles/toggle_script.h"

#include "core/events/event_names.h"
#include "core/state/play_session_state.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "objects/level_activatables.h"
#include "objects/level_object_settings_toggle.h"

namespace Vantoro::Objects {

using Core::GameState;
using Core::PlaySessionState;

void ToggleScript::DeclareFields(Engine::FieldList<ToggleScript>& f) {
    f.Field("layerMask", &ToggleScript::layerMask, "The layers (one bit each) of the colliders that trip the toggle");
    f.Field("whenDeactivated", &ToggleScript::whenDeactivated, "Shown while the toggle is off");
    f.Field("whenActivated", &ToggleScript::whenActivated, "Shown once the toggle is on");
    f.Field("triggerMesh", &ToggleScript::triggerMesh, "The trigger volume's drawing, shown only while editing");
}

void ToggleScript::OnEnable() {
    if (!enabled()) return;
    events_.Listen(Core::Events::REBUILD_LEVEL, [this] { ResetToggle(); });
    events_.Listen(Core::Events::SETUP_OBJECTS, [this] { Setup(); });
    events_.Listen(Core::Events::TOGGLE_GAME_STATE, [this] { ToggleTriggerVisibility(); });
}

void ToggleScript::OnDisable() { events_.StopAll(); }

void ToggleScript::Start() {
    // Off until it fires: the "on" look is hidden from the start.
    if (!activated)
        if (auto* on = whenActivated.get()) on->SetActive(false);
    if (PlaySessionState::Current().gameState == GameState::Game)
        if (auto* mesh = triggerMesh.get()) mesh->SetEnabled(false);
}

// With the editor present, a run counts only during a gravity test; without it, being neither
// dead, frozen nor in the Editor state is enough.
bool ToggleScript::MayTrip() {
    const PlaySessionState& state = PlaySessionState::Current();
    if (state.dead || state.freezed || state.gameState == GameState::Editor) return false;
    return !(state.editorPresent && !state.gravityTest);
}

void ToggleScript::OnTriggerEnter(Engine::Collider& other) {
    if (activated || !MayTrip()) return;
    const int layer = other.sceneObject().layer();
    // The range check comes first because shifting a 32-bit int by a negative count or by 32 and
    // more is undefined. A mask of 512 accepts layer 9: 512 >> 9 is 1, so the lowest bit is set.
    if (layer >= 0 && layer < 32 && ((layerMask >> layer) & 1) != 0) Activate();
}

// Does not test `activated` or MayTrip() itself, so a direct call fires regardless of both.
// Without toggle settings there is no uid to match, and only the looks change.
void ToggleScript::Activate() {
    activated = true;
    if (auto* off = whenDeactivated.get()) off->SetActive(false);
    if (auto* on = whenActivated.get()) on->SetActive(true);
    if (auto* settings = GetComponent<LevelObjectSettingsToggle>()) ActivateLinked(settings->uid);
}

void ToggleScript::ActivateLinked(std::int32_t toggleUid) const {
    const LevelActivatables::List* targets = LevelActivatables::Current();
    if (!targets) return;
    // By index: the host's list stays as it was built while the targets start.
    for (std::size_t i = 0; i < targets->size(); ++i)
        if (Activatable* target = (*targets)[i].get(); target && target->GetToggleUid() == toggleUid)
            target->ActivateByToggle();
}

// Restores this toggle's own state only; linked objects are not touched here.
void ToggleScript::ResetToggle() {
    activated = false;
    if (auto* off = whenDeactivated.get()) off->SetActive(true);
    if (auto* on = whenActivated.get()) on->SetActive(false);
}

void ToggleScript::ToggleTriggerVisibility() {
    if (auto* mesh = triggerMesh.get()) mesh->SetEnabled(PlaySessionState::Current().gameState == GameState::Editor);
}

}  // namespace Vantoro::Objects
