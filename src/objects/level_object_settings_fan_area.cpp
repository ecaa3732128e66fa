#include "objects/level_object_settings_fan_area.h"

namespace Vantoro::Objects {

LevelObjectSettingsFanArea::LevelObjectSettingsFanArea() {
    hasDragerObject = true;
    dragerName_ = "Top";
}

void LevelObjectSettingsFanArea::DescribeKeys(SettingsKeys& keys) {
    DeclareHandleKey(keys, "Top", HandleSpace::World);
    keys.Float("force", force);
}

}  // namespace Vantoro::Objects
