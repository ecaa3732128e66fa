#pragma once
// What the command line asks of a run of the game.
#include <cstdint>
#include <optional>
#include <string>

namespace Vantoro::App {

struct LaunchOptions {
    bool headless = false;
    std::optional<std::int64_t> frames;   // stop after this many frames
    std::string dataDir;                  // empty: environment or default
    bool readOnly = false;                // leave the data directory untouched (no lock, no writes)
    std::string levelPath;                // start straight into this level file
    std::string sceneName;                // open this scene of the build list instead of booting
    std::string inputScript;              // replay this recorded input
    std::string recordInput;              // write the session's input here
    std::string screenshotPath;           // render one frame to this PNG...
    std::int64_t screenshotFrame = 1;     // ...at this frame
    std::uint32_t seed = 1;
    std::string bikeName;                 // ride this bike template whatever the save has equipped
    std::string dumpStatePath;            // write the physics state here when the run ends
    bool bot = false;                     // the play-testing bot rides the level
};

// Parses argv. Returns nothing after printing the usage text: for --help (exit code 0 in
// `exitCode`) or for an unknown or malformed flag (the problem and the usage on stderr, exit code 2).
std::optional<LaunchOptions> ParseLaunchOptions(int argc, char** argv, int& exitCode);

}  // namespace Vantoro::App
