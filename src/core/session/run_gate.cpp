/*
 * Takes a gate from armed to passed and back. OnTriggerStay filters the contact and calls Pass,
 * which the derived class supplies; PlayPassed gives the sound and the colour and sets the flag
 * that stops further contacts. A game state event arms the gate again.
 */
#include "core/session/run_gate.h"

#include "core/events/event_names.h"
#include "core/session/play_gate.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "frontend/sound/sound_manager.h"

namespace Vantoro::Core {

void RunGate::DeclareFields(Engine::FieldList<RunGate>& f) {
    f.Field("sound", &RunGate::sound, "Sound played where the gate is passed");
    f.Field("layerMask", &RunGate::layerMask, "The layers (one bit each) of the bodies that pass the gate");
    f.Field("triggerMesh", &RunGate::triggerMesh, "The trigger volume's visual, shown only while editing");
    f.Field("passLook", &RunGate::passLook, "The part that turns to the passed colour");
    f.Field("armedColor", &RunGate::armedColor, "Its colour before the bike passes");
    f.Field("passedColor", &RunGate::passedColor, "Its colour once passed");
}

void RunGate::OnEnable() {
    events_.Listen(Events::TOGGLE_GAME_STATE, [this] { ToggleTriggerVisibility(); });
}

void RunGate::OnDisable() { events_.StopAll(); }

void RunGate::OnTriggerStay(Engine::Collider& other) {
    // With layerMask 256 only a body on layer 8 gets through, since 256 >> 8 leaves the lowest bit
    // set.
    if (passed || !InLayerMask(layerMask, other.sceneObject().layer()) || !PlayGateOpen()) return;
    // Nothing here sets passed, so Pass has to reach PlayPassed or the next contact calls it
    // again.
    Pass();
}

void RunGate::PlayPassed() {
    if (!sound.empty())
        if (auto* manager = Frontend::SoundManager::Instance())
            manager->PlaySfxAtPosition(sound, transform().position());
    ShowPassed(true);
    passed = true;
}

void RunGate::ShowPassed(bool shown) {
    if (auto* look = passLook.get()) look->material().SetColor(shown ? passedColor : armedColor);
}

void RunGate::ToggleTriggerVisibility() {
    const bool editing = PlaySessionState::Current().gameState == GameState::Editor;
    if (auto* mesh = triggerMesh.get()) mesh->SetEnabled(editing);
    // Only a passed gate is recoloured, so one not yet passed keeps the look its material came
    // with.
    if (passed) {
        passed = false;
        ShowPassed(false);
    }
}

}  // namespace Vantoro::Core
