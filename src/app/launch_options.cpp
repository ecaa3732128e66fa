/*
 * Turns the command line into a LaunchOptions with CLI11. A static table of functions declares the
 * flags on a parser and binds each one to a field of the options object, so parsing writes the
 * values straight into it. Frame counts take a detour through FrameCount, which reads the raw text
 * and throws its own wording. ParseLaunchOptions runs the declarations, then parses, and turns
 * what the parser throws into an exit code.
 */
#include "app/launch_options.h"

#include <charconv>
#include <functional>
#include <iostream>
#include <limits>

#include <CLI/CLI.hpp>

namespace Vantoro::App {
namespace {

// Counts are held in 64 bits but capped at 2147483647, so 3000000000 parses as a number and is
// still refused.
constexpr std::int64_t MOST_FRAMES = std::numeric_limits<std::int32_t>::max();

// "--frames wants a whole number of frames, 1 or more" instead of the parser's range text.
std::int64_t FrameCount(const std::string& flag, const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the whole text must be consumed:
    // "12x" ends at the x and is refused, and empty text fails with invalid_argument.
    const bool whole = error == std::errc{} && end == text.data() + text.size();
    // A number too long even for 64 bits gets the "at most" message, unless it is negative, which
    // falls through to the "1 or more" message. Out of range implies digits were read, so front()
    // never sees empty text here.
    const bool tooMany = (error == std::errc::result_out_of_range && text.front() != '-') || (whole && value > MOST_FRAMES);
    if (tooMany)
        throw CLI::ValidationError(flag + " wants at most " + std::to_string(MOST_FRAMES) + " frames");
    if (!whole || value < 1) throw CLI::ValidationError(flag + " wants a whole number of frames, 1 or more");
    return value;
}

template <typename Target>
void AddFrameCount(CLI::App& cli, const std::string& flag, Target& target, const std::string& description) {
    // The flag is captured by value because the callback runs later, during parse; the target is
    // captured by reference and must still exist then.
    cli.add_option_function<std::string>(flag, [flag, &target](const std::string& text) { target = FrameCount(flag, text); },
                                         description)
        ->type_name("FRAMES");
}

// One entry per flag; the usage text is generated from these.
using FlagDeclaration = std::function<void(CLI::App&, LaunchOptions&)>;

const std::vector<FlagDeclaration>& FlagDeclarations() {
    static const std::vector<FlagDeclaration> flags{
        [](CLI::App& cli, LaunchOptions& o) {
            cli.add_flag("--headless", o.headless, "Run with no window and no sound device, at a fixed frame time");
        },
        [](CLI::App& cli, LaunchOptions& o) {
            AddFrameCount(cli, "--frames", o.frames, "Stop after N frames");
        },
        [](CLI::App& cli, LaunchOptions& o) {
            cli.add_option("--data-dir", o.dataDir, "Folder for the save game, preferences, levels and log");
        },
        [](CLI::App& cli, LaunchOptions& o) {
            cli.add_flag("--read-only", o.readOnly,
                         "Read the data folder without locking or writing it (a second copy, tools, tests)");
        },
        [](CLI::App& cli, LaunchOptions& o) {
            // A path that doesn't exist fails the check while parsing, so it ends as a usage error
            // with exit code 2.
            cli.add_option("--level", o.levelPath, "Start straight into this level file (.lvl or .txt)")
                ->check(CLI::ExistingFile);
        },
        [](CLI::App& cli, LaunchOptions& o) {
            cli.add_option("--scene", o.sceneName, "Open this scene directly (e.g. RenderTest, the engine's test scene)");
        },
        [](CLI::App& cli, LaunchOptions& o) {
            cli.add_option("--input", o.inputScript, "Replay a recorded input script")->check(CLI::ExistingFile);
        },
        [](CLI::App& cli, LaunchOptions& o) {
            cli.add_option("--record-input", o.recordInput, "Record the session's input to a script");
        },
        [](CLI::App& cli, LaunchOptions& o) {
            cli.add_option("--screenshot", o.screenshotPath, "Render one frame to this PNG file");
        },
        [](CLI::App& cli, LaunchOptions& o) {
            AddFrameCount(cli, "--at-frame", o.screenshotFrame, "Frame for --screenshot");
        },
        [](CLI::App& cli, LaunchOptions& o) { cli.add_option("--seed", o.seed, "Seed of the run's random source"); },
        [](CLI::App& cli, LaunchOptions& o) {
            cli.add_option("--bike", o.bikeName, "Ride this bike (e.g. Bikes/TrialBike) whatever the save has equipped");
            cli.add_option("--dump-state", o.dumpStatePath, "Write the physics state to this file when the run ends");
        },
        [](CLI::App& cli, LaunchOptions& o) {
            cli.add_flag("--bot", o.bot, "The play-testing bot rides the --level; the last line says how the run ended");
        },
    };
    return flags;
}

}  // namespace

std::optional<LaunchOptions> ParseLaunchOptions(int argc, char** argv, int& exitCode) {
    LaunchOptions options;
    CLI::App cli{"Vantoro Trials", "vantoro"};
    // The parser keeps references into options, so both must live until parse has returned.
    for (const FlagDeclaration& declare : FlagDeclarations()) declare(cli, options);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so it has to be caught first, or --help would end
        // with code 2.
        std::cout << cli.help();
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::cerr << "vantoro: " << e.what() << "\n\n" << cli.help();
        exitCode = 2;
        return std::nullopt;
    }
    exitCode = 0;
    return options;
}

}  // namespace Vantoro::App
