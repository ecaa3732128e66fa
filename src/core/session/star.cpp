/*
 * Lets a star be collected once and brings it back on events. The pick-up and both resets go
 * through SetAvailable, which keeps the collected flag, collider, renderer and spinner in step. A
 * game state event restores the star and clears saved; a checkpoint event restores it only if it
 * is not saved.
 */
#include "core/session/star.h"

#include "core/pools/pools.h"

#include "core/events/event_names.h"
#include "core/session/play_gate.h"
#include "engine/assets/template_library.h"
#include "engine/physics/collider.h"
#include "engine/render/render_component.h"
#include "engine/scene/scene_object.h"
#include "frontend/sound/sound_manager.h"

namespace Vantoro::Core {

void Star::DeclareFields(Engine::FieldList<Star>& f) {
    f.Field("layerMask", &Star::layerMask, "The layers (one bit each) of the bodies that collect it");
    f.Choice("burst", &Star::burst, {{"None", PoolableId::Unknown}, {"StarBurst", PoolableId::StarBurst}},
             "The pooled burst shown when collected");
    f.Field("sound", &Star::sound, "Sound played where it is collected");
    f.Field("rotateScript", &Star::rotateScript, "The component that spins it");
    f.Field("triggerMesh", &Star::triggerMesh, "The trigger volume's visual, shown only while editing");
}

void Star::Awake() {
    coll = GetComponent<Engine::Collider>();
    rend = sceneObject().GetComponentInChildren<Engine::RenderComponent>(true);
}

void Star::OnEnable() {
    events_.Listen(Events::TOGGLE_GAME_STATE, [this] {
        ResetStar();
        ShowTriggerWhileEditing();
    });
    // Enabling does not itself raise the event, so the mesh is matched to the current state here.
    ShowTriggerWhileEditing();
    events_.Listen(Events::TO_CHECKPOINT, [this] { ResetStarNotSaved(); });
}

void Star::OnDisable() { events_.StopAll(); }

void Star::OnTriggerStay(Engine::Collider& other) {
    const auto& state = PlaySessionState::Current();
    // Any state but Editor will do here, while PlayGateOpen asks for Game.
    if (collected_ || state.gameState == GameState::Editor || state.freezed) return;
    // Another trigger volume does not collect the star, nor does any body while the rider is dead.
    if (!InLayerMask(layerMask, other.sceneObject().layer()) || other.isTrigger() || state.dead) return;
    // Marked as collected before the effects, so a later contact stops at the collected_ test and
    // the burst and sound are not repeated.
    SetAvailable(false);
    if (auto* pools = Pools::instance(); pools && burst != PoolableId::Unknown)
        pools->GetAndActivate(burst, transform().position());
    if (!sound.empty())
        if (auto* manager = Frontend::SoundManager::Instance()) manager->PlaySfxAtPosition(sound, transform().position());
}

void Star::SetAvailable(bool available) {
    collected_ = !available;
    // Each part may be absent; the flag above changes regardless.
    if (auto* c = coll.get()) c->SetEnabled(available);
    if (auto* r = rend.get()) r->SetEnabled(available);
    if (auto* spin = rotateScript.get()) spin->SetEnabled(available);
}

void Star::ShowTriggerWhileEditing() {
    if (auto* mesh = triggerMesh.get()) mesh->SetEnabled(PlaySessionState::Current().gameState == GameState::Editor);
}

void Star::ResetStar() {
    SetAvailable(true);
    saved = false;
}

void Star::ResetStarNotSaved() {
    // A star collected with saved set stays collected after the return; otherwise it can be picked
    // up again.
    if (!saved) SetAvailable(true);
}

}  // namespace Vantoro::Core
