#include "objects/level_object_settings_toggle.h"

#include "objects/settings_fields.h"

namespace Vantoro::Objects {

void LevelObjectSettingsToggle::DeclareFields(Engine::FieldList<LevelObjectSettingsToggle>& f) { DeclareSettingsFields(f); }

LevelObjectSettingsToggle::LevelObjectSettingsToggle() {
    hasDragerObject = true;
}

void LevelObjectSettingsToggle::DescribeKeys(SettingsKeys& keys) {
    keys.IntList("uids", uidsList);
}

}  // namespace Vantoro::Objects
