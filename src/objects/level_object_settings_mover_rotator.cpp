/*
 * Extends the mover's stored keys with three for the spin.
 */
#include "objects/level_object_settings_mover_rotator.h"

#include "objects/settings_fields.h"

namespace Vantoro::Objects {

void LevelObjectSettingsMoverRotator::DeclareFields(Engine::FieldList<LevelObjectSettingsMoverRotator>& f) { DeclareSettingsFields(f); }

void LevelObjectSettingsMoverRotator::DescribeKeys(SettingsKeys& keys) {
    // Keys are stored in the order declared, so the mover's handle and run settings come before
    // the spin's.
    LevelObjectSettingsMover::DescribeKeys(keys);
    keys.Float("rotateSpeed", rotateSpeed);
    keys.Float("rotateTime", rotateTime);
    keys.Float("rotateDelay", rotateDelay);
}

}  // namespace Vantoro::Objects
