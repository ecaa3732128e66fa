#pragma once
// Puts the game together: platform paths and log, preferences, the engine and its subsystems, the
// component types, the scenes, and the frame loop (fixed frame time headless, real time in a window).
#include <memory>

#include "app/launch_options.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/engine.h"

namespace Vantoro::App {

class GameApp {
public:
    static constexpr float FIXED_FRAME_TIME = 1.0f / 30.0f;

    explicit GameApp(LaunchOptions options);
    ~GameApp();
    int Run();

private:
    void ConfigurePlatform();
    bool AddSubsystems();
    static void RegisterComponents();
    void StartFirstScene();
    void RunFixedFrames();
    // Writes the physics state for --dump-state; false when it could not be written.
    bool DumpState();
    void RunRealTime();

    LaunchOptions options_;
    std::unique_ptr<Engine::Prefs> prefs_;
    std::unique_ptr<Engine::Engine> engine_;
    bool screenshotFailed_ = false;
};

}  // namespace Vantoro::App
