/*
 * Runs a breakable from first contact to rebuild. Contacts enter through Hit, which either cracks
 * or shatters the object by impact speed or, for the timed kind, starts a countdown that Update
 * carries to Break. Break puts effects and pieces in its place and parks it, and Update switches
 * it off on a later frame. Restore makes it whole again, called by the rebuild event or, if the
 * object was switched off and so no longer listening, by OnEnable. The flag broken_ ties these
 * steps together: it blocks further hits and keeps the colliders off.
 */
#include "objects/breakables/breakable.h"

#include <algorithm>

#include "core/events/event_names.h"
#include "core/pools/pools.h"
#include "core/state/play_session_state.h"
#include "engine/assets/template_library.h"
#include "engine/math/rotation.h"
#include "engine/physics/collision.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "frontend/sound/on_impact_sound.h"
#include "frontend/sound/sound_manager.h"
#include "objects/breakables/effect_burst.h"
#include "objects/breakables/layer_masks.h"

namespace Vantoro::Objects {

using Engine::FieldRange;

void Breakable::DeclareFields(Engine::FieldList<Breakable>& f) {
    f.Include(&BreakableLook::DeclareFields);
    f.Field("crackSound", &Breakable::crackSound, "Effect played when it cracks or its countdown starts");
    f.Field("breakSound", &Breakable::breakSound, "Effect played when it shatters");
    f.Field<Engine::Vec4>(
        "crackedColor", [](const Breakable& b) { return b.crackedMaterial->color(); },
        [](Breakable& b, Engine::Vec4 c) { b.crackedMaterial->SetColor(c); }, "Colour after a medium impact");
    f.Field<Engine::Vec4>(
        "timeBreakColor", [](const Breakable& b) { return b.timeBreakMaterial->color(); },
        [](Breakable& b, Engine::Vec4 c) { b.timeBreakMaterial->SetColor(c); }, "Colour while the countdown runs");
    f.Field("brokenObjectTemplate", &Breakable::brokenObjectTemplate, "Template path of the pieces; empty for none");
    f.Field("brokenObjectRotationFix", &Breakable::brokenObjectRotationFix, "Extra rotation of the pieces, degrees");
    f.Field("keepVelocity", &Breakable::keepVelocity, "Pieces and chips carry on with the object's motion");
    f.Field("breakForce", &Breakable::breakForce, "Impact speed that shatters it; half of it cracks",
            FieldRange{0.0f, Engine::FIELD_MAX});
    f.Field("timeToBreak", &Breakable::timeToBreak, "Countdown of the kind that breaks after a while, seconds",
            FieldRange{0.0f, Engine::FIELD_MAX});
    DeclareLayerMask(f, "layerMask", &Breakable::layerMask, "Layers whose touch starts the countdown");
    f.Field("rend", &Breakable::rend, "The renderer that shows the look; the first one below when unset");
}

void Breakable::Awake() {
    // Called for its side effect: it fills rend when no renderer was assigned.
    Renderer();
    rigid = GetComponent<Engine::Rigidbody>();
    impactSound_ = GetComponent<Frontend::OnImpactSound>();
    std::vector<Engine::Collider*> found;
    sceneObject().GetComponentsInChildren(found, true);
    colliders.assign(found.begin(), found.end());
}

void Breakable::Start() { timeLeft = timeToBreak; }

void Breakable::OnEnable() {
    subscriptions_.Listen(Core::Events::REBUILD_LEVEL, [this] { Restore(); });
    subscriptions_.Listen(Core::Events::TOGGLE_GRAVITY, [this] { Freeze(); });
    // Breakables make no knocks of their own: cracking and shattering are their sounds.
    if (auto* sound = impactSound_.get()) sound->SetEnabled(false);
    // Back from the park (the rebuild switched it on again): solid and waiting for a hit.
    if (broken_) Restore();
}

void Breakable::Restore() {
    // Must be cleared before ResetBreakable, which turns the colliders on only for an object that
    // is not broken.
    broken_ = false;
    // Cancels a switch-off still pending from Break; otherwise the next Update could deactivate
    // the object just restored.
    deactivateAfterFrame_ = -1;
    ResetBreakable();
}

void Breakable::OnDisable() {
    subscriptions_.StopAll();
    if (auto* sound = impactSound_.get()) sound->SetEnabled(true);
}

Engine::RenderComponent* Breakable::Renderer() {
    if (!rend) rend = sceneObject().GetComponentInChildren<Engine::RenderComponent>(true);
    return rend.get();
}

// In the Game state only the freeze matters; in other states hits count only during a gravity
// test.
bool Breakable::InPlay() {
    const auto& state = Core::PlaySessionState::Current();
    if (state.gameState == Core::GameState::Game) return !state.freezed;
    return state.gravityTest;
}

void Breakable::OnCollisionEnter(const Engine::Collision& collision) {
    Hit(glm::length(collision.relativeVelocity()), collision.gameObject(), collision.rigidbody(),
        collision.collider().isTrigger());
}

void Breakable::Hit(float relativeSpeed, const Engine::SceneObject& other, const Engine::Rigidbody* otherBody,
                    bool otherIsTrigger) {
    if (!enabled() || broken_ || !InPlay()) return;
    // The timed kind returns from this branch whatever happens, so impact speed has no effect on
    // it. Once isTimerSet is up, further touches neither restart nor shorten the countdown.
    if (breakOnTime()) {
        if (InLayerMask(layerMask, other) && !otherIsTrigger && !isTimerSet) {
            SetLook(timeBreakMaterial);
            PlaySound(crackSound);
            WaitTime(timeLeft);
        }
        return;
    }
    // With breakForce 10, a 0.5 kg body arriving at 16 counts as 8 and cracks the object, while a
    // 2 kg body at the same speed counts as 16 and shatters it. Kinematic bodies and colliders
    // without a body are not scaled.
    float s = relativeSpeed;
    // A light body counts in proportion to its mass; anything of 1 kg and up at full speed.
    if (otherBody && !otherBody->isKinematic()) s *= std::clamp(otherBody->mass(), 0.0f, 1.0f);
    // For breakForce 10, speeds under 5 do nothing, 5 up to and including 10 crack, and anything
    // above 10 shatters. Cracking does not lower the limit: a second medium hit leaves a cracked
    // object as it is.
    if (s < 0.5f * breakForce) return;
    if (s > breakForce)
        Break();
    else if (!isCracked)
        Crack();
}

void Breakable::Crack() {
    Engine::Log::Info("Breakable::Crack", "{}", sceneObject().name());
    SetLook(crackedMaterial);
    PlaySound(crackSound);
    isCracked = true;
}

// Freeze also resumes through here by passing the time that was left. isTimerSet records that a
// countdown was begun and stays up through a pause, whereas countdownRunning_ drops.
void Breakable::WaitTime(float wait) {
    isTimerSet = true;
    timeLeft = wait;
    countdownRunning_ = true;
}

void Breakable::Update() {
    // If Break ran in frame 120, this first holds in frame 121. It comes before the countdown so
    // that a parked object does nothing but switch itself off.
    if (deactivateAfterFrame_ >= 0 && engine().time().frameCount() > deactivateAfterFrame_) {
        deactivateAfterFrame_ = -1;
        sceneObject().SetActive(false);
        return;
    }
    if (!countdownRunning_) return;
    // The shatter comes on the update after the time runs out. With 2 seconds left and steps of
    // 0.5, four updates count down to 0 and the fifth calls Break.
    if (timeLeft > 0.0f) {
        timeLeft -= engine().time().deltaTime();
        return;
    }
    countdownRunning_ = false;
    Break();
}

// Reads the freeze flag from the session state, so that flag must already hold its new value when
// TOGGLE_GRAVITY is raised. Pausing leaves timeLeft untouched, which lets the countdown go on from
// the same point.
void Breakable::Freeze() {
    const auto& state = Core::PlaySessionState::Current();
    if (!isTimerSet || state.gameState != Core::GameState::Game) return;
    if (state.freezed)
        countdownRunning_ = false;
    else
        WaitTime(timeLeft);
}

void Breakable::Break() {
    if (broken_) return;
    Engine::Log::Info("Breakable::Break", "{}", sceneObject().name());
    // Set before the effects, so a repeated call to Break returns at once and Hit ignores further
    // contacts.
    broken_ = true;
    // Chips, sound and pieces all read the object's current position, so they have to come before
    // the move to the parking place.
    ThrowChips();
    PlaySound(breakSound);
    PlacePieces();
    SetCollidersEnabled(false);
    transform().SetPosition(PARKED_POSITION);
    // Switched off a frame later, so the contact pass that broke it finishes with it in place.
    deactivateAfterFrame_ = engine().time().frameCount();
    // Clears the crack, the timer and the look for the next run. The colliders stay off because
    // broken_ is still true; Restore turns them on later.
    ResetBreakable();
}

void Breakable::ThrowChips() const {
    auto* pools = Core::Pools::instance();
    if (!pools) return;
    Engine::Transform* chips = pools->GetAndActivate(Core::PoolableId::ChipsParticles, transform().position());
    if (!chips) return;
    auto* burst = chips->sceneObject().GetComponent<EffectBurst>();
    if (!burst) return;
    // A plain factor on the chips' start speed: 1 leaves the template speed, and with keepVelocity
    // a body moving at 3 throws them three times as fast.
    const float speed = keepVelocity && rigid ? glm::length(rigid->velocity()) : 1.0f;
    const Engine::Vec3 size = rend ? rend->WorldBounds().extents() * 2.0f : Engine::Vec3(1.0f);
    burst->FitTo(transform().localScale(), size, speed);
}

// Puts the set of pieces where the object stands, reusing a single set for every shatter. It must
// run before the object is parked, since pose and parent come from its own transform.
void Breakable::PlacePieces() {
    if (brokenObjectTemplate.empty()) return;
    // Multiplied on the right, so the correction turns about the object's own axes, not the
    // world's.
    const Engine::Quat rotation = transform().rotation() * Engine::QuatFromEuler(brokenObjectRotationFix);
    Engine::Transform* parent = transform().parent();
    if (!pieces_) {
        // Made on the first shatter and reused after: the pieces' own timer parks them again.
        auto* made = Engine::TemplateLibrary::Global().Instantiate(engine(), brokenObjectTemplate, parent);
        if (!made) {
            Engine::Log::Error("Breakable::Break", "{}: no pieces template '{}'", sceneObject().name(), brokenObjectTemplate);
            // Emptying the path makes later shatters return early, so the error is logged once
            // instead of on each break.
            brokenObjectTemplate.clear();
            return;
        }
        made->SetActive(false);
        pieces_ = made;
        piecePoses_.clear();
        // The poses are taken before the set is first switched on, while the pieces still sit as
        // the template placed them.
        for (Engine::Transform* child : made->transform().children())
            piecePoses_.push_back({child->localPosition(), child->localRotation()});
    }
    Engine::SceneObject& pieces = *pieces_;
    // Switched off even if still showing from the last shatter, so the pieces are re-posed while
    // inactive and then go through a fresh activation.
    pieces.SetActive(false);
    pieces.transform().SetPose(transform().position(), rotation);
    const auto& children = pieces.transform().children();
    // Poses are matched to children by index, so the order of the children must not change between
    // uses; the double bound covers a set whose number of children has changed.
    for (std::size_t i = 0; i < children.size() && i < piecePoses_.size(); ++i)
        children[i]->SetLocalPose(piecePoses_[i].position, piecePoses_[i].rotation);
    pieces.SetActive(true);
    const Engine::Vec3 velocity = keepVelocity && rigid ? rigid->velocity() : Engine::Vec3(0.0f);
    for (Engine::Transform* child : children)
        if (auto* body = child->sceneObject().GetComponent<Engine::Rigidbody>()) {
            // Written even when the velocity is zero, because a reused piece may still carry
            // motion from its last use.
            body->SetVelocity(velocity);
            body->SetAngularVelocity(Engine::Vec3(0.0f));
        }
}

void Breakable::PlaySound(const std::string& name) const {
    if (auto* sounds = Frontend::SoundManager::Instance(); sounds && !name.empty())
        sounds->PlaySfxAtPosition(name, transform().position());
}

void Breakable::SetLook(const std::shared_ptr<Engine::Material>& material) {
    if (auto* r = Renderer()) r->SetSharedMaterial(material);
}

void Breakable::SetCollidersEnabled(bool on) {
    for (auto& collider : colliders)
        if (auto* c = collider.get()) c->SetEnabled(on);
}

// Shared by Break and Restore. The kind decides the look, so a cracked or counting object returns
// to its original material.
void Breakable::ResetBreakable() {
    SetLook(breakOnTime() ? timeBreakableMaterial() : breakableMaterial());
    isTimerSet = false;
    isCracked = false;
    timeLeft = timeToBreak;
    countdownRunning_ = false;
    if (!broken_) SetCollidersEnabled(true);
}

}  // namespace Vantoro::Objects
