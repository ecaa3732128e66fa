#include "app/launch_options.h"

#include <CLI/CLI.hpp>

namespace Vantoro::App {

std::optional<LaunchOptions> ParseLaunchOptions(int argc, char** argv, int& exitCode) {
    LaunchOptions options;
    CLI::App cli{"Vantoro Trials"};
    cli.add_flag("--headless", options.headless, "Run with no window and no sound device, at a fixed frame time");
    cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--data-dir", options.dataDir, "Folder for the save game, preferences, levels and log");
    cli.add_option("--level", options.levelPath, "Start straight into this level file (.lvl or .txt)")
        ->check(CLI::ExistingFile);
    cli.add_option("--scene", options.sceneName, "Open this scene directly (e.g. RenderTest, the engine's test scene)");
    cli.add_option("--input", options.inputScript, "Replay a recorded input script")->check(CLI::ExistingFile);
    cli.add_option("--record-input", options.recordInput, "Record the session's input to a script");
    cli.add_option("--screenshot", options.screenshotPath, "Render one frame to this PNG file");
    cli.add_option("--at-frame", options.screenshotFrame, "Frame for --screenshot")->check(CLI::PositiveNumber);
    cli.add_option("--seed", options.seed, "Seed of the run's random source");
    cli.add_option("--dump-state", options.dumpStatePath, "Write the physics state to this file when the run ends");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        exitCode = 2;
        return std::nullopt;
    }
    exitCode = 0;
    return options;
}

}  // namespace Vantoro::App
