#include "objects/level_object_settings_boost.h"

namespace Vantoro::Objects {

void LevelObjectSettingsBoost::DescribeKeys(SettingsKeys& keys) {
    keys.Float("timeKoef", timeKoef);
    keys.Float("forceKoef", forceKoef);
}

}  // namespace Vantoro::Objects
