#include "objects/level_object_settings_hideable.h"

namespace Vantoro::Objects {

void LevelObjectSettingsHideable::DescribeKeys(SettingsKeys& keys) {
    keys.Bool("hidden", hidden);
}

}  // namespace Vantoro::Objects
