#include "save/save_game_manager.h"

#include "engine/platform/platform_paths.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/engine.h"
#include "save/legacy_popup_ui.h"
#include "save/save_failure_notice_ui.h"

namespace Vantoro::Save {

SaveGameManager::~SaveGameManager() {
    if (instance_ == this) instance_ = nullptr;
}

void SaveGameManager::Awake() {
    if (instance_ && instance_ != this) {
        // A second boot (development start on top of a running game) must not reload the save.
        engine().Destroy(sceneObject());
        return;
    }
    instance_ = this;
    engine().MarkPersistent(sceneObject());
    game_ = std::make_unique<SaveGame>(Engine::Prefs::Instance(), Progression::LevelsSettings::Instance(),
                                       Progression::BikesSettings::Instance());
    game_->Load(Engine::PlatformPaths::persistentDataPath(), Engine::ApplicationVersion());
    firstSession_ = game_->firstSession();
    sceneObject().AddComponent<SaveFailureNoticeUI>();
    // Shown over whatever scene comes next, once: the migration only ever runs on a first start.
    if (game_->legacy().isActive) {
        Engine::SceneObject& popup = engine().CreateObject("LegacyPopup");
        engine().MarkPersistent(popup);
        popup.AddComponent<LegacyPopupUI>();
    }
    ready_ = true;
}

}  // namespace Vantoro::Save
