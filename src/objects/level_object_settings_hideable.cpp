/*
 * Adds a single stored key, `hidden`, bound to the flag of the same name, which starts out false.
 */
#include "objects/level_object_settings_hideable.h"

#include "objects/settings_fields.h"

namespace Vantoro::Objects {

void LevelObjectSettingsHideable::DeclareFields(Engine::FieldList<LevelObjectSettingsHideable>& f) { DeclareSettingsFields(f); }

void LevelObjectSettingsHideable::DescribeKeys(SettingsKeys& keys) {
    keys.Bool("hidden", hidden);
}

}  // namespace Vantoro::Objects
