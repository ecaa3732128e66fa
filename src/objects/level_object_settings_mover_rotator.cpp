#include "objects/level_object_settings_mover_rotator.h"

namespace Vantoro::Objects {

void LevelObjectSettingsMoverRotator::DescribeKeys(SettingsKeys& keys) {
    LevelObjectSettingsMover::DescribeKeys(keys);
    keys.Float("rotateSpeed", rotateSpeed);
    keys.Float("rotateTime", rotateTime);
    keys.Float("rotateDelay", rotateDelay);
}

}  // namespace Vantoro::Objects
