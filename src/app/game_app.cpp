#include "app/game_app.h"

#include <chrono>
#include <limits>
#include <thread>

#include "app/input_replay.h"
#include "bike/bike_selection.h"
#include "app/launch_checks.h"
#include "core/core_components.h"
#include "core/scene_to_scene.h"
#include "core/session/bot_driver.h"
#include "core/session/bot_knobs.h"
#include "core/session/run_report.h"
#include "core/startup.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/template_library.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/physics_state_dump.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "engine/platform/platform_paths.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/assets/component_registry.h"
#include "engine/tween/tweener.h"
#include "engine/ui/event_system.h"

namespace Vantoro::App {
using Engine::Log;

namespace {
// Development scenes, opened with --scene to look at one part of the game on its own. They stand
// alone: the boot objects are not loaded on top of them.
constexpr const char* DEVELOPMENT_SCENES[] = {
    "RenderTest",      // the engine's lit primitives and a panel, for screenshots of the renderer
    "PhysicsTest",     // crates and a wheel on a ramp, for the physics and its determinism
    "ProceduralTest",  // a sheet of every procedural shape
    "BikeTest",        // a bike standing on a test track (docs/bike.md)
    "BikeFlip",        // a bike turning a back flip off a kicker (docs/bike.md)
    "Catalogue",       // every piece of the level catalogue in one labelled grid
};

bool IsDevelopmentScene(const std::string& name) {
    for (const char* scene : DEVELOPMENT_SCENES)
        if (name == scene) return true;
    return false;
}

// --bike NAME: a name that is not a shipped bike template stops the run before it starts.
std::optional<std::string> ChooseBike(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (!Gameplay::Bike::BikeSelection::SetOverride(name)) return "'" + name + "' is not a bike name";
    if (!Engine::TemplateLibrary::Global().Find(*Gameplay::Bike::BikeSelection::override()))
        return "there is no bike " + name;
    return std::nullopt;
}
}  // namespace

GameApp::GameApp(LaunchOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() { Shutdown(); }

std::optional<std::string> GameApp::ConfigurePlatform() {
    if (auto problem = LaunchChecks::PrepareDataDirectory(options_, dataDirLock_)) return problem;
    Log::Info("GameApp::Start", "Vantoro Trials {} ({}{}), data in {}", Engine::ApplicationVersion(),
              options_.headless ? "headless" : "window", options_.readOnly ? ", read-only" : "",
              Engine::PlatformPaths::persistentDataPath());
    prefs_ = std::make_unique<Engine::Prefs>(Engine::PlatformPaths::prefsFile(), options_.readOnly);
    Engine::Prefs::SetInstance(prefs_.get());
    if (auto problem = LaunchChecks::CheckPrefs(*prefs_)) return problem;
    return LaunchChecks::CheckFiles(options_);
}

bool GameApp::Shutdown() {
    engine_.reset();
    if (!prefs_) return true;
    const bool saved = prefs_->Save();
    const bool everySaveWorked = saved && prefs_->failedSaves() == 0;
    if (!everySaveWorked && !refused_)
        Log::Error("GameApp::Run", "{} write(s) of the player's data failed; latest: {}", prefs_->failedSaves(),
                   prefs_->lastSaveError());
    Engine::Prefs::SetInstance(nullptr);
    prefs_.reset();
    return everySaveWorked;
}

bool GameApp::AddSubsystems() {
    Engine::Window* window = nullptr;
    if (!options_.headless) {
        auto created = Engine::Window::Create(*engine_);
        if (!created) {
            Log::Error("GameApp::Start", "no window could be opened; --headless runs without one");
            return false;
        }
        window = &engine_->AddSubsystem(std::move(created));
    }
    std::optional<Engine::InputScript> script;
    if (!options_.inputScript.empty()) {
        std::string error;
        script = Engine::InputScript::Load(options_.inputScript, error);
        if (!script) {
            Log::Error("GameApp::Start", "cannot replay input: {}", error);
            return false;
        }
    }
    inputReplay_ = &engine_->AddSubsystem(std::make_unique<InputReplay>(*engine_, std::move(script), options_.recordInput));
    AddRunReport();
    engine_->AddSubsystem(std::make_unique<Engine::AssetSystem>());
    engine_->AddSubsystem(std::make_unique<Engine::PhysicsWorld>(*engine_));
    // Tweens move widgets before the interface paints them.
    Engine::Tweener::Of(*engine_);
    Engine::EventSystem::Of(*engine_);
    Engine::AudioSystem::Install(*engine_);
    auto& renderer = engine_->AddSubsystem(window ? Engine::Renderer::CreateOpenGl(*engine_, *window)
                                                  : Engine::Renderer::CreateNull(*engine_));
    if (!options_.screenshotPath.empty()) {
        renderer.RequestScreenshot(options_.screenshotPath, options_.screenshotFrame, [this](bool written) {
            screenshotFailed_ = !written;
            engine_->RequestQuit();
        });
    }
    return true;
}

void GameApp::AddRunReport() {
    // A level ridden by the bot or replayed from a script ends with its result line.
    if (options_.levelPath.empty() || (!options_.bot && options_.inputScript.empty())) return;
    const Core::BotKnobs knobs = Core::BotKnobs::ForLevel(options_.levelPath, options_.bikeName);
    if (options_.bot) engine_->AddSubsystem(std::make_unique<Core::BotDriver>(*engine_, knobs));
    runReport_ = &engine_->AddSubsystem(std::make_unique<Core::RunReport>(*engine_, knobs.timeLimit));
}

void GameApp::RegisterComponents() {
    Core::RegisterGameComponents(Engine::ComponentRegistry::Global());
}

std::optional<std::string> GameApp::StartFirstScene() {
    Core::Startup::RegisterScenes(*engine_);
    for (const char* scene : DEVELOPMENT_SCENES) Core::Startup::RegisterScene(*engine_, scene);
    if (auto problem = LaunchChecks::CheckScene(*engine_, options_.sceneName)) return problem;
    Core::Startup::CreatePersistentRoot(*engine_);
    if (!options_.sceneName.empty()) {
        engine_->scenes().LoadScene(options_.sceneName);
        // A game scene opened directly still gets the boot objects on top (development start).
        if (options_.sceneName != Core::Startup::BOOT_SCENE && !IsDevelopmentScene(options_.sceneName))
            Core::Startup::EnsureBootLoaded(*engine_);
        return std::nullopt;
    }
    if (options_.levelPath.empty()) {
        engine_->scenes().LoadScene(Core::Startup::BOOT_SCENE);
        return std::nullopt;
    }
    // A file from outside the game's own levels rides as a player's level: its title says so and its
    // finish leaves the campaign's progress alone.
    Core::SceneToScene::fileNameToLoad = options_.levelPath;
    Core::SceneToScene::loadFromFullPath = true;
    Core::SceneToScene::levelType = Progression::LevelType::UserCreated;
    engine_->scenes().LoadScene(Core::Startup::GAME_SCENE);
    Core::Startup::EnsureBootLoaded(*engine_);
    return std::nullopt;
}

int GameApp::Run() {
    if (auto problem = ConfigurePlatform()) return Refuse(*problem);
    if (auto problem = ChooseBike(options_.bikeName)) return Refuse(*problem);
    engine_ = std::make_unique<Engine::Engine>(Engine::EngineConfig{options_.headless, options_.seed});
    if (!AddSubsystems()) return EXIT_FAILED;
    RegisterComponents();
    if (auto problem = StartFirstScene()) return Refuse(*problem);
    // Screenshots and headless runs step a fixed frame time, so the same run gives the same picture.
    // A replayed script steps the same fixed frame time in a window too, paced to real time, so it
    // rides the same run as headless.
    const bool fixedFrames = options_.headless || !options_.screenshotPath.empty() || !options_.inputScript.empty();
    if (fixedFrames) RunFixedFrames();
    else RunRealTime();
    if (!options_.dumpStatePath.empty() && !DumpState()) return EXIT_FAILED;
    Log::Info("GameApp::Run", "stopped after {} frames", engine_->time().frameCount());
    // Read before the engine (which owns the report) goes away.
    const bool notFinished = runReport_ && !runReport_->finished();
    // A recording keeps what the run came to, so a replay can be checked against it.
    if (runReport_ && runReport_->result()) inputReplay_->SetClosingComment("result: " + *runReport_->result());
    runReport_ = nullptr;
    const bool stored = Shutdown();
    return screenshotFailed_ || !stored || notFinished ? EXIT_FAILED : 0;
}

int GameApp::Refuse(const std::string& problem) {
    Log::Error("GameApp::Start", "{}", problem);
    // Nothing was played, so nothing may be written on the way out either.
    refused_ = true;
    if (prefs_) prefs_->SetReadOnly(true);
    return EXIT_REFUSED;
}

bool GameApp::DumpState() {
    const auto* world = Engine::PhysicsWorld::Of(*engine_);
    return world && Engine::WriteFileAtomically(options_.dumpStatePath,
                                                Engine::PhysicsStateDump::Write(*world, engine_->time().frameCount()));
}

void GameApp::RunFixedFrames() {
    using Clock = std::chrono::steady_clock;
    // A run that ends itself (the result line of a ridden level) needs no frame count.
    const std::int64_t unbounded = std::numeric_limits<std::int32_t>::max();
    const std::int64_t frames =
        options_.frames.value_or(runReport_ ? unbounded : options_.headless ? 300 : options_.screenshotFrame + 1);
    const bool paced = !options_.headless && options_.screenshotPath.empty();
    const auto start = Clock::now();
    for (std::int64_t frame = 0; frame < frames && !engine_->quitRequested(); ++frame) {
        engine_->Tick(FIXED_FRAME_TIME, static_cast<double>(frame + 1) * FIXED_FRAME_TIME);
        if (paced) std::this_thread::sleep_until(start + std::chrono::duration<double>((frame + 1) * FIXED_FRAME_TIME));
    }
}

void GameApp::RunRealTime() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto previous = start;
    while (!engine_->quitRequested() && (!options_.frames || engine_->time().frameCount() < *options_.frames)) {
        const auto now = Clock::now();
        const float frameTime = std::chrono::duration<float>(now - previous).count();
        previous = now;
        engine_->Tick(frameTime, std::chrono::duration<double>(now - start).count());
        // Vsync usually paces the loop; this keeps to the target rate where it does not.
        const auto frameBudget = std::chrono::duration<double>(1.0 / std::max(1, engine_->time().targetFrameRate()));
        const auto used = Clock::now() - now;
        if (used < frameBudget) std::this_thread::sleep_for(frameBudget - used);
    }
}

}  // namespace Vantoro::App
