/*
 * Keeps one persistent manager alive across scenes and decides which scene follows boot. Awake
 * claims the instance and creates the file operations; Start then launches the wait for the save
 * game, but only in the boot scene.
 */
#include "core/level_file_manager.h"

#include "core/save_game_gate.h"
#include "core/scene_to_scene.h"
#include "core/startup.h"
#include "engine/platform/log.h"
#include "engine/platform/platform_paths.h"
#include "engine/scene/engine.h"
#include "progression/levels_settings.h"

namespace Vantoro::Core {
using Engine::Log;

LevelFileManager::~LevelFileManager() {
    // A destroyed duplicate must not clear the pointer to the surviving manager.
    if (instance_ == this) instance_ = nullptr;
}

void LevelFileManager::Awake() {
    if (instance_ && instance_ != this) {
        // A second boot (development start on top of a running game) must not replace the first.
        engine().Destroy(sceneObject());
        return;
    }
    instance_ = this;
    engine().MarkPersistent(sceneObject());
    files_ = std::make_unique<Vantoro::Level::LevelFileOperations>(Engine::PlatformPaths::documentsDirectory() + "/");
}

void LevelFileManager::Start() {
    // A duplicate rejected in Awake must not start a second wait.
    if (instance_ != this) return;
    Engine::Scene* active = engine().scenes().activeScene();
    if (active && active->name() == Startup::BOOT_SCENE) StartRoutine(WaitForSaveGame());
}

Engine::Routine LevelFileManager::WaitForSaveGame() {
    while (!SaveGameGate::IsReady()) co_await Engine::NextFrame{};
    // The first level opens directly only in a first session with no legacy save active; every
    // other case loads scene 1.
    if (!SaveGameGate::IsFirstSession() || SaveGameGate::IsLegacySaveActive()) {
        engine().scenes().LoadScene(1);
    } else {
        StartFirstSession();
    }
}

void LevelFileManager::StartFirstSession() {
    const auto* first = Progression::LevelsSettings::Instance().GetLevel(0, 0);
    if (!first) {
        Log::Error("LevelFileManager::StartFirstSession", "the level settings have no pack 0, level 0");
        return;
    }
    // The handover values are filled in before the load is requested, so the game scene can find
    // them complete.
    SceneToScene::packId = 0;
    SceneToScene::levelId = 0;
    SceneToScene::levelType = Progression::LevelType::Campaign;
    SceneToScene::loadFromResources = true;
    SceneToScene::fileNameToLoad = first->filePath;
    SceneToScene::levelName = first->title;
    EditorHandover::fromMainScreen = false;
    engine().scenes().LoadScene(Startup::GAME_SCENE);
}

}  // namespace Vantoro::Core
