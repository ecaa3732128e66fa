#pragma once
// Counts flips while both wheels are off the ground and reports each to the play session, which
// takes time off the run for it. It sits on the play session's object and reads the current
// bike's wheels and frame by name; monitoring runs from the unfreeze that starts a run until a
// crash, a rebuild or the next freeze.
#include <functional>

#include "bike/flip_counter.h"
#include "core/events/event_subscriptions.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Gameplay::Bike {

class Wheel;

class BikeTricksController : public Engine::Component {
public:
    std::string_view TypeName() const override { return "BikeTricksController"; }
    static void DeclareFields(Engine::FieldList<BikeTricksController>& f);

    void ReadBike(Engine::SceneObject& bike);
    void ToggleTricksMonitoring();
    void ResetTricksMonitoring();
    bool monitoring() const { return flipsRoutine != 0; }

    // Where flips are reported: (back or front, the flip's number in this jump).
    std::function<void(FlipCounter::Flip, int)> onFlip;

    Engine::Ref<Wheel> wheelF, wheelB;
    Engine::Ref<Engine::SceneObject> bikeFrame;
    Engine::RoutineId flipsRoutine = 0;
    // Timing values of tricks the game does not count (wheelies, stoppies, air time).
    float wheelieEnterTime = 0.3f;
    float wheelieExitTime = 0.2f;
    float stoppieEnterTime = 0.3f;
    float stoppieExitTime = 0.2f;
    float airtimeEnterTime = 0.75f;
    Engine::Ref<Engine::SceneObject> bikeTransform;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine MonitorFlips();
    void StopMonitoring();
    bool OnTheGround() const;

    Core::EventSubscriptions events_{this};
};

}  // namespace Vantoro::Gameplay::Bike
