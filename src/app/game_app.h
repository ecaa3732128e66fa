#pragma once
// Puts the game together: platform paths and log, preferences, the engine and its subsystems, the
// component types, the scenes, and the frame loop (fixed frame time headless, real time in a window).
#include <memory>
#include <optional>
#include <string>

#include "app/launch_options.h"
#include "engine/platform/data_dir_lock.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/engine.h"

namespace Vantoro::Core {
class RunReport;
}

namespace Vantoro::App {

class InputReplay;

class GameApp {
public:
    static constexpr float FIXED_FRAME_TIME = 1.0f / 30.0f;
    // Exit codes: the run failed (no window, a screenshot or a write of the player's data failed),
    // or it was refused before the first frame (nothing usable to store into, a bad request).
    static constexpr int EXIT_FAILED = 1;
    static constexpr int EXIT_REFUSED = 2;

    explicit GameApp(LaunchOptions options);
    ~GameApp();
    int Run();

private:
    // Each returns the reason the run cannot start, or nothing.
    std::optional<std::string> ConfigurePlatform();
    bool AddSubsystems();
    void AddRunReport();
    static void RegisterComponents();
    std::optional<std::string> StartFirstScene();
    int Refuse(const std::string& problem);
    // Ends the engine and writes the preferences; false when any write of them failed.
    bool Shutdown();
    void RunFixedFrames();
    // Writes the physics state for --dump-state; false when it could not be written.
    bool DumpState();
    void RunRealTime();

    LaunchOptions options_;
    std::optional<Engine::DataDirLock> dataDirLock_;
    std::unique_ptr<Engine::Prefs> prefs_;
    std::unique_ptr<Engine::Engine> engine_;
    Core::RunReport* runReport_ = nullptr;
    InputReplay* inputReplay_ = nullptr;
    bool screenshotFailed_ = false;
    bool refused_ = false;
};

}  // namespace Vantoro::App
