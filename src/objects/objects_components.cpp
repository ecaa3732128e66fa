/*
 * Binds each listed level object component type to a text name in the component registry. It is a
 * single run of Register calls, one per type, with no state of its own.
 */
#include "objects/objects_components.h"

#include "engine/assets/component_registry.h"
#include "objects/activatable.h"
#include "objects/level_object_settings_boost.h"
#include "objects/level_object_settings_fan_area.h"
#include "objects/level_object_settings_hideable.h"
#include "objects/level_object_settings_mover_rotator.h"
#include "objects/level_object_settings_rotator.h"
#include "objects/level_object_settings_rotator_full.h"
#include "objects/level_object_settings_saw.h"
#include "objects/level_object_settings_scaled_part.h"
#include "objects/level_object_settings_tnt.h"
#include "objects/level_object_settings_toggle.h"
#include "objects/location_scenery.h"
#include "objects/snap.h"

namespace Vantoro::Objects {

// A type missing from this list cannot be found by name through these registrations, so a new
// component needs its include above and a line here. Each name matches its class name today, but
// the two are separate: renaming a class leaves the text as it is, and changing the text breaks
// templates that still use the old name.
void RegisterObjectComponents(Engine::ComponentRegistry& registry) {
    // LevelObjectSettings and LevelObjectSettingsMover have no include of their own here; their
    // declarations come in through the other settings headers.
    registry.Register<LevelObjectSettings>("LevelObjectSettings");
    registry.Register<LevelObjectSettingsMover>("LevelObjectSettingsMover");
    registry.Register<LevelObjectSettingsMoverRotator>("LevelObjectSettingsMoverRotator");
    registry.Register<LevelObjectSettingsRotator>("LevelObjectSettingsRotator");
    registry.Register<LevelObjectSettingsRotatorFull>("LevelObjectSettingsRotatorFull");
    registry.Register<LevelObjectSettingsToggle>("LevelObjectSettingsToggle");
    registry.Register<LevelObjectSettingsHideable>("LevelObjectSettingsHideable");
    registry.Register<LevelObjectSettingsTnt>("LevelObjectSettingsTnt");
    registry.Register<LevelObjectSettingsBoost>("LevelObjectSettingsBoost");
    registry.Register<LevelObjectSettingsFanArea>("LevelObjectSettingsFanArea");
    registry.Register<LevelObjectSettingsSaw>("LevelObjectSettingsSaw");
    registry.Register<LevelObjectSettingsScaledPart>("LevelObjectSettingsScaledPart");
    registry.Register<Activatable>("Activatable");
    registry.Register<Snap>("Snap");
    registry.Register<LocationScenery>("LocationScenery");
}

}  // namespace Vantoro::Objects
