#include "objects/level_object_settings_rotator.h"

namespace Vantoro::Objects {

LevelObjectSettingsRotator::LevelObjectSettingsRotator() {
    hasDragerObject = true;
    dragerName_ = "LiftTubeTop";
}

void LevelObjectSettingsRotator::DescribeKeys(SettingsKeys& keys) {
    DeclareHandleKey(keys, "LiftTubeTop", HandleSpace::Relative);
    keys.Bool("autoStart", autoStart);
    keys.Float("time", time);
    keys.Float("speed", speed);
    keys.Bool("autoStop", autoStop);
}

}  // namespace Vantoro::Objects
