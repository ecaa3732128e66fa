/*
 * Gives the fan a draggable "Top" handle and stores that handle's world position ahead of `force`,
 * so moving the handle changes what the record keeps.
 */
#include "objects/level_object_settings_fan_area.h"

#include "objects/settings_fields.h"

namespace Vantoro::Objects {

void LevelObjectSettingsFanArea::DeclareFields(Engine::FieldList<LevelObjectSettingsFanArea>& f) { DeclareSettingsFields(f); }

LevelObjectSettingsFanArea::LevelObjectSettingsFanArea() {
    hasDragerObject = true;
    dragerName_ = "Top";
}

void LevelObjectSettingsFanArea::DescribeKeys(SettingsKeys& keys) {
    DeclareHandleKey(keys, "Top", HandleSpace::World);
    keys.Float("force", force);
}

}  // namespace Vantoro::Objects
