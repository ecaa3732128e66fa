/*
 * Keeps the drawing's visibility in step with the game state, once in Start and again on each
 * TOGGLE_GAME_STATE while enabled. Subclasses add the contact handling.
 */
#include "objects/hazards/hazard_volume.h"

#include "core/events/event_names.h"
#include "core/state/play_session_state.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Objects {

void HazardVolume::DeclareFields(Engine::FieldList<HazardVolume>& f) {
    f.Field("layerMask", &HazardVolume::layerMask, "The player's layers (one bit each)");
    f.Field("triggerMesh", &HazardVolume::triggerMesh, "The volume's drawing, shown only while editing");
}

void HazardVolume::OnEnable() {
    subscriptions_.Listen(Core::Events::TOGGLE_GAME_STATE, [this] { ToggleTriggerVisibility(); });
}

void HazardVolume::OnDisable() { subscriptions_.StopAll(); }

void HazardVolume::Start() {
    // Must come before the visibility update below, which does nothing while triggerMesh is empty.
    if (!triggerMesh) triggerMesh = sceneObject().GetComponentInChildren<Engine::MeshRenderer>(true);
    ToggleTriggerVisibility();
}

void HazardVolume::ToggleTriggerVisibility() {
    // Only the renderer is switched, so the volume goes on acting while its drawing is hidden.
    if (auto* mesh = triggerMesh.get()) mesh->SetEnabled(Core::PlaySessionState::Current().gameState == Core::GameState::Editor);
}

}  // namespace Vantoro::Objects
