/*
 * Watches the frame's rotation in a routine and passes completed flips to onFlip. ReadBike
 * supplies the wheels and the frame, game events start and stop the routine, and a FlipCounter
 * inside it does the counting. A nonzero flipsRoutine means that monitoring is on.
 */
#include "bike/bike_tricks_controller.h"

#include "bike/wheel.h"
#include "core/events/event_names.h"
#include "core/state/play_session_state.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Bike {

void BikeTricksController::DeclareFields(Engine::FieldList<BikeTricksController>& f) {
    using Engine::FieldRange;
    const FieldRange seconds{0.0f, 10.0f};
    f.Field("wheelieEnterTime", &BikeTricksController::wheelieEnterTime, "Seconds on the back wheel to start a wheelie", seconds);
    f.Field("wheelieExitTime", &BikeTricksController::wheelieExitTime, "Seconds down to end a wheelie", seconds);
    f.Field("stoppieEnterTime", &BikeTricksController::stoppieEnterTime, "Seconds on the front wheel to start a stoppie", seconds);
    f.Field("stoppieExitTime", &BikeTricksController::stoppieExitTime, "Seconds down to end a stoppie", seconds);
    f.Field("airtimeEnterTime", &BikeTricksController::airtimeEnterTime, "Seconds in the air to count air time", seconds);
}

// Looks parts up by name and leaves a reference null when its part is missing.
void BikeTricksController::ReadBike(Engine::SceneObject& bike) {
    bikeTransform = &bike;
    auto wheelOf = [&bike](const char* path) -> Wheel* {
        auto* t = bike.transform().Find(path);
        return t ? t->sceneObject().GetComponent<Wheel>() : nullptr;
    };
    wheelF = wheelOf("WheelFront");
    wheelB = wheelOf("WheelBackPhysical");
    auto* frame = bike.transform().Find("Frame");
    bikeFrame = frame ? &frame->sceneObject() : nullptr;
}

void BikeTricksController::OnEnable() {
    events_.Listen(Core::Events::TOGGLE_GRAVITY, [this] { ToggleTricksMonitoring(); });
    events_.Listen(Core::Events::TO_RAGDOLL, [this] { ResetTricksMonitoring(); });
    events_.Listen(Core::Events::REBUILD_LEVEL, [this] { ResetTricksMonitoring(); });
}

void BikeTricksController::OnDisable() { events_.StopAll(); }

void BikeTricksController::ToggleTricksMonitoring() {
    const auto& state = Core::PlaySessionState::Current();
    if (state.gameState != Core::GameState::Game) return;
    // Stopping first keeps a repeated toggle from running two routines, which would report each
    // flip twice.
    StopMonitoring();
    if (!state.freezed) flipsRoutine = StartRoutine(MonitorFlips());
}

// Reads the parts again from the same bike object, then stays idle until the next unfreeze toggle.
void BikeTricksController::ResetTricksMonitoring() {
    if (auto* bike = bikeTransform.get()) ReadBike(*bike);
    StopMonitoring();
}

void BikeTricksController::StopMonitoring() {
    if (flipsRoutine != 0) StopRoutine(flipsRoutine);
    flipsRoutine = 0;
}

// One wheel down is enough. A missing wheel counts as off the ground.
bool BikeTricksController::OnTheGround() const {
    const auto* front = wheelF.get();
    const auto* back = wheelB.get();
    return (front && front->onTheGround) || (back && back->onTheGround);
}

// The counter lives in the routine, so each start begins with a fresh count and the frame's
// rotation at that moment.
Engine::Routine BikeTricksController::MonitorFlips() {
    FlipCounter counter;
    if (auto* frame = bikeFrame.get()) counter.Begin(frame->transform().rotation());
    for (;;) {
        // Waiting comes first in the loop, so the continue below still gives up the frame;
        // otherwise a missing bike frame would spin here forever.
        co_await Engine::NextFrame{};
        auto* frame = bikeFrame.get();
        if (!frame) continue;
        const auto step = counter.Advance(frame->transform().rotation(), OnTheGround());
        // The callback is optional; without one, flips are counted but go unreported.
        if (step.flip != FlipCounter::Flip::None && onFlip) onFlip(step.flip, step.count);
    }
}

}  // namespace Vantoro::Gameplay::Bike
