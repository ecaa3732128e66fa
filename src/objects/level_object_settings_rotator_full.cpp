/*
 * Stores only the start flag, time and speed; with no end angle to set, it declares no handle and
 * no `autoStop` key.
 */
#include "objects/level_object_settings_rotator_full.h"

#include "objects/settings_fields.h"

namespace Vantoro::Objects {

void LevelObjectSettingsRotatorFull::DeclareFields(Engine::FieldList<LevelObjectSettingsRotatorFull>& f) { DeclareSettingsFields(f); }

void LevelObjectSettingsRotatorFull::DescribeKeys(SettingsKeys& keys) {
    keys.Bool("autoStart", autoStart);
    keys.Float("time", time);
    keys.Float("speed", speed);
}

}  // namespace Vantoro::Objects
