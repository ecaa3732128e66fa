#include "objects/level_object_settings_mover.h"

namespace Vantoro::Objects {

LevelObjectSettingsMover::LevelObjectSettingsMover() {
    hasDragerObject = true;
    dragerName_ = "LiftTubeTop";
}

void LevelObjectSettingsMover::DescribeKeys(SettingsKeys& keys) {
    DeclareHandleKey(keys, "LiftTubeTop", HandleSpace::World);
    keys.Bool("autoStart", autoStart);
    keys.Float("delay", delay);
    keys.Float("speed", speed);
    keys.Float("accellTime", accellTime);
    keys.Bool("autoStop", autoStop);
}

}  // namespace Vantoro::Objects
