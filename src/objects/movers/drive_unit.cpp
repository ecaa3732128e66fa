/*
 * Runs a drive unit from set-up to reset: Setup starts a routine that waits for the physics,
 * probes for a body and hands the result to the subclass's Attach, while Reset cancels that
 * routine and brings back the frozen editing look. A nonzero attachRoutine_ means an attach is
 * still pending. The subclasses' fixed steps move nothing while freezed is set or active is false.
 */
#include "objects/movers/drive_unit.h"

#include "core/events/event_names.h"
#include "core/state/play_session_state.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Objects {

using Engine::SceneObject;

void DriveUnit::DeclareFields(Engine::FieldList<DriveUnit>& f) {
    f.Include(&Activatable::DeclareFields);
    // Assigning replaces the whole list; reading the field gives an empty list whatever is stored.
    f.Field<std::vector<SceneObject*>>(
        "editObjects", [](const DriveUnit&) { return std::vector<SceneObject*>{}; },
        [](DriveUnit& unit, std::vector<SceneObject*> objects) { unit.editObjects.assign(objects.begin(), objects.end()); },
        "Parts shown only while editing: the handle, the arm");
}

void DriveUnit::Awake() { rb = sceneObject().GetComponentInChildren<Engine::Rigidbody>(true); }

void DriveUnit::OnEnable() {
    events_.Listen(Core::Events::RESET_OBJECTS, [this] { Reset(); });
    events_.Listen(Core::Events::SETUP_OBJECTS, [this] { Setup(); });
    events_.Listen(Core::Events::TOGGLE_GRAVITY, [this] { Freeze(); });
}

void DriveUnit::OnDisable() { events_.StopAll(); }

void DriveUnit::Setup() {
    active = false;
    sceneObject().SetActive(true);
    // While editing, the unit keeps its editor look and holds nothing; a test run sets up in play.
    if (Core::PlaySessionState::Current().gameState == Core::GameState::Editor) return ShowEditObjects(true);
    // Two set-ups in quick succession would otherwise both attach and build two joints.
    if (attachRoutine_ != 0) StopRoutine(attachRoutine_);
    attachRoutine_ = StartRoutine(AttachWhenSettled());
}

// Queries see the bodies where the last physics step left them: a level just built or just reset
// stands in its start pose for the physics only after one step.
Engine::Routine DriveUnit::AttachWhenSettled() {
    co_await Engine::NextFixedStep{};
    co_await Engine::NextFixedStep{};
    // Cleared before attaching, so a later Reset or Setup does not try to stop a routine that has
    // already done its work.
    attachRoutine_ = 0;
    auto* world = Engine::PhysicsWorld::Of(engine());
    // Without a physics world the result is empty, which Attach handles like a probe that found
    // nothing.
    const ProbeResult found = world ? AttachmentProbe::Probe(*world, transform().position(), Reach()) : ProbeResult{};
    if (!found.target) Engine::Log::Info("DriveUnit::Setup", "{}: nothing simulated under it to drive", sceneObject().name());
    carried = found.target;
    Attach(found);
}

void DriveUnit::Reset() {
    if (attachRoutine_ != 0) StopRoutine(attachRoutine_);
    attachRoutine_ = 0;
    sceneObject().SetActive(true);
    // Stays frozen until the next gravity event copies the session's state.
    freezed = true;
    active = false;
    carried = {};
    ShowEditObjects(true);
}

void DriveUnit::KeepCarriedAwake() {
    if (Engine::Rigidbody* body = carried.get(); body && body->IsSleeping()) body->WakeUp();
}

void DriveUnit::Freeze() { freezed = Core::PlaySessionState::Current().freezed; }

void DriveUnit::ShowEditObjects(bool shown) {
    for (const auto& part : editObjects)
        if (SceneObject* object = part.get()) object->SetActive(shown);
}

void DriveUnit::DropJoint(Engine::Ref<Engine::Joint>& joint) {
    if (Engine::Joint* built = joint.get()) {
        // Disabling comes first so the joint stops acting now, whenever Destroy removes it.
        built->SetEnabled(false);
        built->engine().Destroy(*built);
    }
    joint = {};
}

void DriveUnit::PlaceDrivenBodyAtRest() {
    Engine::Rigidbody* body = rb.get();
    if (!body) return;
    body->transform().SetLocalPosition(Engine::Vec3(0.0f));
    body->transform().SetLocalRotation(Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The world pose follows from the local pose just set, so the physics body has to be given it
    // after those two lines to agree with its transform.
    body->SetPosition(body->transform().position());
    body->SetRotation(body->transform().rotation());
}

}  // namespace Vantoro::Objects
