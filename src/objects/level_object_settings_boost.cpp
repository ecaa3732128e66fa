/*
 * Declares the boost's stored keys, `timeKoef` then `forceKoef`, each bound to the field of that
 * name with a default of 1.
 */
#include "objects/level_object_settings_boost.h"

#include "objects/settings_fields.h"

namespace Vantoro::Objects {

void LevelObjectSettingsBoost::DeclareFields(Engine::FieldList<LevelObjectSettingsBoost>& f) { DeclareSettingsFields(f); }

void LevelObjectSettingsBoost::DescribeKeys(SettingsKeys& keys) {
    keys.Float("timeKoef", timeKoef);
    keys.Float("forceKoef", forceKoef);
}

}  // namespace Vantoro::Objects
