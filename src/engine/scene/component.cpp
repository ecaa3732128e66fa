/*
 * Forwards a component's requests to its scene object and the engine, which run the lifecycle
 * callbacks and routines.
 */
#include "engine/scene/component.h"

#include "engine/platform/log.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

Engine& Component::engine() const { return object_->engine(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the call below, because the engine reads the flag to choose between OnEnable and
    // OnDisable.
    enabled_ = enabled;
    engine().ComponentEnabledChanged(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!object_->activeInHierarchy() || destroyPending_) {
        Log::Warning("Component::StartRoutine", "'{}' is inactive; the routine does not start", object_->name());
        return 0;
    }
    // Stays set after the routine ends; destruction skips the routine cleanup for components
    // without it.
    ownsRoutines_ = true;
    return engine().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) { engine().routines().Stop(id); }

void Component::StopAllRoutines() { engine().routines().StopAllOwnedBy(this); }

}  // namespace Vantoro::Engine
