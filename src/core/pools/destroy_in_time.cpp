#include "core/pools/destroy_in_time.h"

#include "core/events/event_names.h"
#include "engine/assets/template_fields.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {

void DestroyInTime::ApplyFields(const Engine::TemplateFields& fields) { time = fields.Float("time", time); }

void DestroyInTime::DestroyEmmediately() { engine().Destroy(sceneObject()); }

void DestroyInTime::OnEnable() {
    countdown_.events().Listen(Events::RESET_LEVEL, [this] { DestroyEmmediately(); });
    countdown_.ListenToFreeze();
}

void DestroyInTime::Start() {
    countdown_.Start(time, [this] { DestroyEmmediately(); });
}

void DestroyInTime::OnDisable() { countdown_.events().StopAll(); }

}  // namespace Vantoro::Core
