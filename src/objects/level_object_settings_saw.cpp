/*
 * Declares the saw's stored spin speed and collision flag.
 */
#include "objects/level_object_settings_saw.h"

#include "objects/settings_fields.h"

namespace Vantoro::Objects {

void LevelObjectSettingsSaw::DeclareFields(Engine::FieldList<LevelObjectSettingsSaw>& f) { DeclareSettingsFields(f); }

void LevelObjectSettingsSaw::DescribeKeys(SettingsKeys& keys) {
    // The default of 3 radians per second shows as about 171.9 degrees.
    keys.Float("speed", speed, SettingsKeys::Row::Shown, RADIANS_TO_DEGREES);
    keys.Bool("collide", collide);
}

}  // namespace Vantoro::Objects
