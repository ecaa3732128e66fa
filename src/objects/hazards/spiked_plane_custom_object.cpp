/*
 * Takes the plate from rest through springing to sprung, and back. A collision that counts calls
 * Activate, which starts the Rise routine and switches on the impaling volume; OnTriggerEnter then
 * pins bodies for as long as animated holds. The lists of pinned bodies and joints grow together
 * and are emptied by Reset, which also puts the spikes back to rest. Setup is a Reset followed by
 * fitting the volume to the plate.
 */
#include "objects/hazards/spiked_plane_custom_object.h"

#include <algorithm>

#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "engine/physics/collision.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "objects/hazards/kill_on_collision.h"
#include "objects/hazards/play_state_check.h"

namespace Vantoro::Objects {

void SpikedPlaneCustomObject::DeclareFields(Engine::FieldList<SpikedPlaneCustomObject>& f) {
    f.Field("layerMask", &SpikedPlaneCustomObject::layerMask, "Layers whose touch springs the spikes");
    f.Field("layerMaskPin", &SpikedPlaneCustomObject::layerMaskPin, "Layers whose bodies get impaled");
    f.Choice("direction", &SpikedPlaneCustomObject::direction, KillDirectionNames(), "The side from which a touch kills");
    f.Field("elementsParent", &SpikedPlaneCustomObject::elementsParent, "The spikes; their local y scale is animated");
    f.Field("target", &SpikedPlaneCustomObject::target, "The plate's collider; impaled bodies are fixed to its body");
    f.Field("trigger", &SpikedPlaneCustomObject::trigger, "The impaling volume, active only once sprung");
    f.Field("baseScale", &SpikedPlaneCustomObject::baseScale, "Spike height at rest (local y scale)");
    f.Field("maxScale", &SpikedPlaneCustomObject::maxScale, "Spike height when sprung");
    f.Field("scaleSpeed", &SpikedPlaneCustomObject::scaleSpeed, "Height gained per second while springing");
}

void SpikedPlaneCustomObject::Awake() {
    if (auto* volume = trigger.get()) triggerCollider = volume->GetComponent<Engine::BoxCollider>();
}

void SpikedPlaneCustomObject::OnEnable() {
    subscriptions_.Listen(Core::Events::RESET_OBJECTS, [this] { Reset(); });
    subscriptions_.Listen(Core::Events::SETUP_OBJECTS, [this] { Setup(); });
}

void SpikedPlaneCustomObject::OnDisable() { subscriptions_.StopAll(); }

void SpikedPlaneCustomObject::OnCollisionEnter(const Engine::Collision& collision) {
    // The activated flag allows one springing per arming, so further contacts neither restart the
    // rise nor trigger RAGDOLL again.
    if (activated || !PlayStateCheck::InMask(layerMask, collision.gameObject().layer())) return;
    if (!KillDirectionTest::Counts(direction, collision, transform())) return;
    Activate();
    Core::EventManager::Trigger(Core::Events::RAGDOLL);
}

void SpikedPlaneCustomObject::Activate() {
    activated = true;
    SetSpikeHeight(maxScale);
    // Must be set before Rise starts, whose loop ends at once without it, and before the volume is
    // switched on, since OnTriggerEnter ignores whatever enters while it is false.
    animated = true;
    currentScale = baseScale;
    StartRoutine(Rise());
    if (auto* volume = trigger.get()) volume->SetActive(true);
}

Engine::Routine SpikedPlaneCustomObject::Rise() {
    while (animated) {
        currentScale += engine().time().deltaTime() * scaleSpeed;
        if (currentScale >= maxScale) {
            currentScale = maxScale;
            animated = false;
        }
        SetSpikeHeight(currentScale);
        co_await Engine::EndOfFrame{};
    }
}

void SpikedPlaneCustomObject::SetSpikeHeight(float scale) {
    if (auto* spikes = elementsParent.get()) {
        Engine::Vec3 s = spikes->transform().localScale();
        s.y = scale;
        spikes->transform().SetLocalScale(s);
    }
}

bool SpikedPlaneCustomObject::IsPinned(const Engine::Rigidbody& body) const {
    return std::any_of(pinnedBodies.begin(), pinnedBodies.end(), [&body](const auto& ref) { return ref.get() == &body; });
}

void SpikedPlaneCustomObject::OnTriggerEnter(Engine::Collider& other) {
    if (!animated) return;
    Engine::Rigidbody* body = other.attachedRigidbody();
    // The layer tested is that of the body's object, not of the collider that entered. IsPinned
    // holds a body with several colliders to one joint.
    if (!body || IsPinned(*body) || !PlayStateCheck::InMask(layerMaskPin, body->sceneObject().layer())) return;
    // The joint sits on the impaled body's object, not on the plate, so Reset can find it only
    // through pinnedConstraintses.
    auto* joint = body->sceneObject().AddComponent<Engine::FixedJoint>();
    auto* plate = target.get();
    joint->SetConnectedBody(plate ? plate->attachedRigidbody() : nullptr);
    pinnedBodies.emplace_back(body);
    pinnedConstraintses.emplace_back(joint);
}

void SpikedPlaneCustomObject::Reset() {
    animated = false;
    StopAllRoutines();
    for (const auto& joint : pinnedConstraintses)
        if (auto* j = joint.get()) engine().Destroy(*j);
    pinnedConstraintses.clear();
    // Forgetting the bodies lets the same ones be impaled again after the next springing.
    pinnedBodies.clear();
    activated = false;
    SetSpikeHeight(baseScale);
    if (auto* volume = trigger.get()) volume->SetActive(false);
}

void SpikedPlaneCustomObject::Setup() {
    Reset();
    auto* box = triggerCollider.get();
    auto* plate = target.get();
    if (!box || !plate) return;
    Engine::Vec3 size = box->size();
    Engine::Vec3 centre = box->center();
    // Only the depth follows the plate; the volume keeps its own x and y size and centre. Without
    // a volume or a plate, Setup ends after the Reset.
    size.z = plate->size().z;
    centre.z = plate->center().z;
    box->SetSize(size);
    box->SetCenter(centre);
}

}  // namespace Vantoro::Objects
