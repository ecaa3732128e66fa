#pragma once
// What the four drive units share: they answer the level's whole-run events (reset, set-up, the
// freeze), find the body they drive and the body they carry, and attach only once the physics has
// seen the level in its start pose.
#include "core/events/event_subscriptions.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "objects/activatable.h"
#include "objects/movers/attachment_probe.h"

namespace Vantoro::Engine {
class Rigidbody;
class Joint;
}  // namespace Vantoro::Engine

namespace Vantoro::Objects {

class DriveUnit : public Activatable {
public:
    static void DeclareFields(Engine::FieldList<DriveUnit>& f);

    // On "SetupObjects": configure for the run, then attach to what lies under the unit.
    virtual void Setup();
    // On "ResetObjects": frozen, joint gone, driven body back at rest.
    virtual void Reset();
    // On "ToggleGravity": follow the play session's freeze.
    void Freeze();

    // Copy of the play session's freeze; no motion while set. The level is built frozen.
    bool freezed = true;
    bool active = false;
    // The body the unit drives: the first rigid body on the unit or under it.
    Engine::Ref<Engine::Rigidbody> rb;
    // The body the unit carries or turns, once attached.
    Engine::Ref<Engine::Rigidbody> carried;
    // Children shown only while editing (the handle, the arm); hidden for play.
    std::vector<Engine::Ref<Engine::SceneObject>> editObjects;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The reach of the unit's probe.
    virtual const ProbeReach& Reach() const = 0;
    // Setup's second half, once the physics stands in the run's start pose.
    virtual void Attach(const ProbeResult& found) = 0;
    void ShowEditObjects(bool shown);
    // Removes the unit's joint at once, so a set-up in the same frame starts from a clean body.
    static void DropJoint(Engine::Ref<Engine::Joint>& joint);
    void PlaceDrivenBodyAtRest();
    // A body resting long enough falls asleep, and neither a moving kinematic carriage nor a motor
    // wakes it: each driving step does.
    void KeepCarriedAwake();

private:
    Engine::Routine AttachWhenSettled();

    Core::EventSubscriptions events_{this};
    Engine::RoutineId attachRoutine_{};
};

}  // namespace Vantoro::Objects
