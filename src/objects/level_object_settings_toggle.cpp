#include "objects/level_object_settings_toggle.h"

namespace Vantoro::Objects {

LevelObjectSettingsToggle::LevelObjectSettingsToggle() {
    hasDragerObject = true;
}

void LevelObjectSettingsToggle::DescribeKeys(SettingsKeys& keys) {
    keys.IntList("uids", uidsList);
}

}  // namespace Vantoro::Objects
