#include "objects/level_object_settings_tnt.h"

namespace Vantoro::Objects {

void LevelObjectSettingsTnt::DescribeKeys(SettingsKeys& keys) {
    keys.Bool("collideBike", collideBike);
    keys.Bool("isLethal", isLethal);
    keys.Float("force", force);
}

}  // namespace Vantoro::Objects
