#include "core/pools/disable_in_time.h"

#include "core/events/event_names.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {

void DisableInTime::DeclareFields(Engine::FieldList<DisableInTime>& f) {
    f.Field("timeTotal", &DisableInTime::timeTotal, "Seconds switched on before it switches itself off",
            Engine::FieldRange{0.0f, Engine::FIELD_MAX});
}

void DisableInTime::OnEnable() {
    countdown_.events().Listen(Events::REBUILD_LEVEL, [this] { DisableSelf(); });
    countdown_.events().Listen(Events::RESET_LEVEL, [this] { DisableSelf(); });
    countdown_.ListenToFreeze();
    countdown_.Start(timeTotal, [this] { DisableSelf(); });
}

void DisableInTime::OnDisable() {
    countdown_.events().StopAll();
    countdown_.Stop();
}

}  // namespace Vantoro::Core
