/*
 * Makes the "LiftTubeTop" child the drag handle and stores its position first, followed by the
 * settings of the run.
 */
#include "objects/level_object_settings_mover.h"

#include "objects/settings_fields.h"

namespace Vantoro::Objects {

void LevelObjectSettingsMover::DeclareFields(Engine::FieldList<LevelObjectSettingsMover>& f) { DeclareSettingsFields(f); }

LevelObjectSettingsMover::LevelObjectSettingsMover() {
    hasDragerObject = true;
    dragerName_ = "LiftTubeTop";
}

void LevelObjectSettingsMover::DescribeKeys(SettingsKeys& keys) {
    // This name must match `dragerName_`, or the editor would drag one child and store another.
    DeclareHandleKey(keys, "LiftTubeTop", HandleSpace::World);
    keys.Bool("autoStart", autoStart);
    keys.Float("delay", delay);
    keys.Float("speed", speed);
    keys.Float("accellTime", accellTime);
    keys.Bool("autoStop", autoStop);
}

}  // namespace Vantoro::Objects
