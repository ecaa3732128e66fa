#include "app/game_app.h"

#include "core/core_components.h"
#include "core/scene_to_scene.h"
#include "core/startup.h"
#include "app/input_replay.h"
#include "engine/assets/asset_system.h"
#include "engine/audio/audio_components.h"
#include "engine/audio/audio_system.h"
#include "frontend/frontend_components.h"
#include "engine/platform/log.h"
#include "engine/platform/platform_paths.h"
#include "engine/scene/component_registry.h"

namespace Vantoro::App {
using Engine::Log;

GameApp::GameApp(LaunchOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    engine_.reset();
    if (prefs_) {
        prefs_->Save();
        Engine::Prefs::SetInstance(nullptr);
    }
}

void GameApp::ConfigurePlatform() {
    Engine::PlatformPaths::Configure(options_.dataDir);
    Engine::Log::OpenFile(Engine::PlatformPaths::logFile());
    Log::Info("GameApp::Start", "Vantoro Trials {} ({}), data in {}", Engine::ApplicationVersion(),
              options_.headless ? "headless" : "window", Engine::PlatformPaths::persistentDataPath());
    prefs_ = std::make_unique<Engine::Prefs>(Engine::PlatformPaths::prefsFile());
    Engine::Prefs::SetInstance(prefs_.get());
}

bool GameApp::AddSubsystems() {
    std::optional<Engine::InputScript> script;
    if (!options_.inputScript.empty()) {
        std::string error;
        script = Engine::InputScript::Load(options_.inputScript, error);
        if (!script) {
            Log::Error("GameApp::Start", "cannot replay input: {}", error);
            return false;
        }
    }
    engine_->AddSubsystem(std::make_unique<InputReplay>(*engine_, std::move(script), options_.recordInput));
    engine_->AddSubsystem(std::make_unique<Engine::AssetSystem>());
    Engine::AudioSystem::Install(*engine_);
    return true;
}

void GameApp::RegisterComponents() {
    auto& registry = Engine::ComponentRegistry::Global();
    Engine::RegisterAudioComponents(registry);
    Core::RegisterCoreComponents(registry);
    Frontend::RegisterFrontendComponents(registry);
}

void GameApp::StartFirstScene() {
    Core::Startup::RegisterScenes(*engine_);
    Core::Startup::CreatePersistentRoot(*engine_);
    if (options_.levelPath.empty()) {
        engine_->scenes().LoadScene(Core::Startup::BOOT_SCENE);
        return;
    }
    Core::SceneToScene::fileNameToLoad = options_.levelPath;
    Core::SceneToScene::loadFromFullPath = true;
    engine_->scenes().LoadScene(Core::Startup::GAME_SCENE);
    Core::Startup::EnsureBootLoaded(*engine_);
}

int GameApp::Run() {
    ConfigurePlatform();
    engine_ = std::make_unique<Engine::Engine>(Engine::EngineConfig{options_.headless, options_.seed});
    if (!AddSubsystems()) return 1;
    RegisterComponents();
    StartFirstScene();
    return options_.headless ? RunHeadless() : RunWindowed();
}

int GameApp::RunHeadless() {
    const std::int64_t frames = options_.frames.value_or(300);
    for (std::int64_t frame = 0; frame < frames && !engine_->quitRequested(); ++frame)
        engine_->Tick(HEADLESS_FRAME_TIME, static_cast<double>(frame + 1) * HEADLESS_FRAME_TIME);
    Log::Info("GameApp::Run", "stopped after {} frames", engine_->time().frameCount());
    return 0;
}

int GameApp::RunWindowed() {
    Log::Error("GameApp::Run", "no window backend in this build; use --headless");
    return 1;
}

}  // namespace Vantoro::App
