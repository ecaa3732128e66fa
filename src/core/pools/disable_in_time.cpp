/*
 * Ties a countdown to the component's enable and disable: enabling subscribes its listeners if
 * needed, wakes it and starts it, and when the time runs out the object is switched off.
 */
#include "core/pools/disable_in_time.h"

#include "core/events/event_names.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {

void DisableInTime::DeclareFields(Engine::FieldList<DisableInTime>& f) {
    f.Field("timeTotal", &DisableInTime::timeTotal, "Seconds switched on before it switches itself off",
            Engine::FieldRange{0.0f, Engine::FIELD_MAX});
}

void DisableInTime::OnEnable() {
    if (countdown_.NeedsListeners()) {
        countdown_.Listen(Events::REBUILD_LEVEL, [this] { DisableSelf(); });
        countdown_.Listen(Events::RESET_LEVEL, [this] { DisableSelf(); });
        countdown_.ListenToFreeze();
    }
    countdown_.Wake();
    // Each enable starts again from the full timeTotal; a total of 0 still waits for the
    // end-of-frame call.
    countdown_.Start(timeTotal);
}

void DisableInTime::OnDisable() {
    countdown_.Sleep();
    countdown_.Stop();
}

}  // namespace Vantoro::Core
