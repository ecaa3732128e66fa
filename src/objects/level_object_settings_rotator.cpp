/*
 * Makes "LiftTubeTop" the drag handle and stores it together with the settings of the swing.
 */
#include "objects/level_object_settings_rotator.h"

#include "objects/settings_fields.h"

namespace Vantoro::Objects {

void LevelObjectSettingsRotator::DeclareFields(Engine::FieldList<LevelObjectSettingsRotator>& f) { DeclareSettingsFields(f); }

LevelObjectSettingsRotator::LevelObjectSettingsRotator() {
    hasDragerObject = true;
    dragerName_ = "LiftTubeTop";
}

void LevelObjectSettingsRotator::DescribeKeys(SettingsKeys& keys) {
    // Relative, unlike the mover's handle: a duplicate placed 5 units away has its end point 5
    // units away too.
    DeclareHandleKey(keys, "LiftTubeTop", HandleSpace::Relative);
    keys.Bool("autoStart", autoStart);
    keys.Float("time", time);
    keys.Float("speed", speed);
    keys.Bool("autoStop", autoStop);
}

}  // namespace Vantoro::Objects
