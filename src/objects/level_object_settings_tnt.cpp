/*
 * Declares the crate's stored keys in the order `collideBike`, `isLethal`, `force`, each bound to
 * the field of the same name.
 */
#include "objects/level_object_settings_tnt.h"

#include "objects/settings_fields.h"

namespace Vantoro::Objects {

void LevelObjectSettingsTnt::DeclareFields(Engine::FieldList<LevelObjectSettingsTnt>& f) { DeclareSettingsFields(f); }

void LevelObjectSettingsTnt::DescribeKeys(SettingsKeys& keys) {
    keys.Bool("collideBike", collideBike);
    keys.Bool("isLethal", isLethal);
    keys.Float("force", force);
}

}  // namespace Vantoro::Objects
