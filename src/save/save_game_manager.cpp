#include "save/save_game_manager.h"

#include "engine/platform/platform_paths.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/engine.h"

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
    ready_ = true;
}

}  // namespace Vantoro::Save
