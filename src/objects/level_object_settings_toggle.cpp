/*
 * Links a toggle to other objects by dragging its handle onto them. During the drag
 * `ProcessDragerPos` finds the object under the ray; on release `ProcessDragerUp` links it by uid
 * and returns the handle to the rest position taken in `Awake`.
 */
#include "objects/level_object_settings_toggle.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "objects/activatable.h"
#include "objects/settings_fields.h"
#include "objects/toggle_link_target.h"

namespace Vantoro::Objects {

void LevelObjectSettingsToggle::DeclareFields(Engine::FieldList<LevelObjectSettingsToggle>& f) { DeclareSettingsFields(f); }

LevelObjectSettingsToggle::LevelObjectSettingsToggle() {
    hasDragerObject = true;
    dragerName_ = HANDLE_NAME;
}

void LevelObjectSettingsToggle::Awake() {
    LevelObjectSettings::Awake();
    if (auto* handle = FindHandle(HANDLE_NAME)) handleRestPosition_ = handle->localPosition();
}

void LevelObjectSettingsToggle::DescribeKeys(SettingsKeys& keys) {
    keys.IntList("uids", uidsList);
}

void LevelObjectSettingsToggle::SetData(const std::optional<Level::SettingsTable>& data) {
    LevelObjectSettings::SetData(data);
    // Only a record that lacks the key is logged; absent data passes silently.
    if (data && !data->Find("uids")) Engine::Log::Info("LevelObjectSettingsToggle::SetData", "NO uids");
}

LevelObjectSettings* LevelObjectSettingsToggle::ProcessDragerPos(const Engine::Ray& ray) {
    auto* world = Engine::PhysicsWorld::Of(engine());
    return world ? FindLinkTarget(*world, ray) : nullptr;
}

void LevelObjectSettingsToggle::ProcessDragerUp(const Engine::Ray& ray) {
    if (LevelObjectSettings* target = ProcessDragerPos(ray)) Link(*target);
    else Engine::Log::Info("LevelObjectSettingsToggle::ProcessDragerUp", "empty result");
    // Runs whether or not a target was hit, and before the rebuild, so the geometry follows the
    // handle back.
    if (auto* handle = FindHandle(HANDLE_NAME)) handle->SetLocalPosition(handleRestPosition_);
    RebuildGeometry();
}

void LevelObjectSettingsToggle::Link(LevelObjectSettings& target) {
    if (!uidsList) uidsList.emplace();
    // Linking the same target twice adds nothing: 4, 7 plus 7 stays 4, 7.
    if (std::find(uidsList->begin(), uidsList->end(), target.uid) == uidsList->end()) uidsList->push_back(target.uid);
    if (auto* activatable = target.GetComponent<Activatable>()) activatable->SetToggleUid(uid);
}

}  // namespace Vantoro::Objects
