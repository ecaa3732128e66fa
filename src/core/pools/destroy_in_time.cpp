#include "core/pools/destroy_in_time.h"

#include "core/events/event_names.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {

void DestroyInTime::DeclareFields(Engine::FieldList<DestroyInTime>& f) {
    f.Field("time", &DestroyInTime::time, "Seconds from its first frame until it is destroyed",
            Engine::FieldRange{0.0f, Engine::FIELD_MAX});
}

void DestroyInTime::DestroyEmmediately() { engine().Destroy(sceneObject()); }

void DestroyInTime::OnEnable() {
    if (countdown_.NeedsListeners()) {
        countdown_.Listen(Events::RESET_LEVEL, [this] { DestroyEmmediately(); });
        countdown_.ListenToFreeze();
    }
    countdown_.Wake();
}

void DestroyInTime::Start() { countdown_.Start(time); }

void DestroyInTime::OnDisable() {
    countdown_.Sleep();
    // Like a routine, the count runs on while only this component is off, and ends with its object.
    if (!sceneObject().activeInHierarchy()) countdown_.Stop();
}

}  // namespace Vantoro::Core
