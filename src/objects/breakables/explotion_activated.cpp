/*
 * Hands a toggle on to the Explosive on the same object and reads the uid from that object's
 * LevelObjectSettings, looking each up at the call, so a missing one is tolerated.
 */
#include "objects/breakables/explotion_activated.h"

#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "objects/breakables/explosive.h"
#include "objects/level_object_settings.h"

namespace Vantoro::Objects {

void ExplotionActivated::DeclareFields(Engine::FieldList<ExplotionActivated>&) {}

std::int32_t ExplotionActivated::GetUid() const {
    const auto* settings = GetComponent<LevelObjectSettings>();
    return settings ? settings->uid : -1;
}

void ExplotionActivated::ToggleActivate() {
    Engine::Log::Info("ExplotionActivated", "ToggleActivate");
    if (auto* explosive = GetComponent<Explosive>()) explosive->Detonate();
}

}  // namespace Vantoro::Objects
