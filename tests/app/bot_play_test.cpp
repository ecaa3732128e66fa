// The play-testing bot end to end, as a level author runs it: it rides the default level to the
// finish on every bike, its recorded script replays to the same result line and the same save
// game, and a run that crashes goes back to the checkpoint and still finishes.
#include <filesystem>
#include <regex>
#include <sstream>

#include <gmock/gmock.h>

#include "support/test_support.h"
#include "game_process.h"

namespace Vantoro::App {
namespace {

namespace fs = std::filesystem;
using Engine::Testing::ReadText;
using Engine::Testing::ScratchDirectory;
using Testing::GameLaunch;
using Testing::GameRun;
using Testing::ResultLine;
using Testing::RunGame;

const std::string DEFAULT_LEVEL = std::string(VANTORO_TEST_GENERATED_ASSETS_DIR) + "/Levels/Def/default.lvl";
const std::string CHECKPOINT_LEVEL = std::string(VANTORO_SHOWCASE_LEVELS_DIR) + "/checkpoint_return.lvl";

struct Counts {
    int crashes = -1, retries = -1;
};

Counts CountsOf(const std::string& result) {
    std::smatch m;
    static const std::regex pattern(R"(\(crashes (\d+), retries (\d+)\))");
    if (!std::regex_search(result, m, pattern)) return {};
    return {std::stoi(m[1]), std::stoi(m[2])};
}

GameRun Ride(const fs::path& dataDir, const std::string& level, std::vector<std::string> more) {
    GameLaunch launch;
    launch.arguments = {"--headless", "--data-dir", dataDir.string(), "--level", level};
    launch.arguments.insert(launch.arguments.end(), more.begin(), more.end());
    return RunGame(launch);
}

std::vector<std::string> WithBike(std::vector<std::string> arguments, const std::string& bike) {
    if (!bike.empty()) arguments.insert(arguments.end(), {"--bike", bike});
    return arguments;
}

class BotOnTheDefaultLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(BotOnTheDefaultLevel, FinishesAndItsRecordingReplaysToTheSameResultAndSaveGame) {
    ScratchDirectory work;
    const fs::path recorded = work.path() / "bot", replayed = work.path() / "replay";
    fs::create_directories(recorded);
    fs::create_directories(replayed);
    const std::string script = work.File("run.txt");

    const GameRun bot = Ride(recorded, DEFAULT_LEVEL, WithBike({"--bot", "--record-input", script}, GetParam()));
    const std::string result = ResultLine(bot.output);
    ASSERT_THAT(result, ::testing::StartsWith("finished in ")) << bot.output;
    EXPECT_EQ(bot.exitCode, 0);

    const GameRun replay = Ride(replayed, DEFAULT_LEVEL, WithBike({"--input", script}, GetParam()));
    EXPECT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(ResultLine(replay.output), result) << replay.output;
    // The save game lives in the preferences file: the replay leaves it exactly as the ride did.
    EXPECT_EQ(ReadText(replayed / "prefs.json"), ReadText(recorded / "prefs.json"));
    EXPECT_THAT(ReadText(script), ::testing::HasSubstr("# result: " + result));
}

INSTANTIATE_TEST_SUITE_P(Bikes, BotOnTheDefaultLevel,
                         ::testing::Values("DirtBike", "TrialBike", "ElectroBike", "BmxBike"),
                         [](const auto& info) { return info.param; });

TEST(BotRun, ACrashGoesBackToTheCheckpointAndTheRunStillFinishes) {
    ScratchDirectory data;
    const GameRun bot = Ride(data.path(), CHECKPOINT_LEVEL, {"--bot", "--read-only"});
    const std::string result = ResultLine(bot.output);
    ASSERT_THAT(result, ::testing::StartsWith("finished in ")) << bot.output;
    EXPECT_EQ(bot.exitCode, 0);
    const Counts counts = CountsOf(result);
    EXPECT_GE(counts.crashes, 1) << result;
    EXPECT_GE(counts.retries, 1) << result;
    EXPECT_THAT(bot.output, ::testing::HasSubstr("InGameController::Checkpoint>> checkpoint"));
}

TEST(BotRun, ARunThatCannotFinishEndsAtTheTimeLimitWithExitCodeOne) {
    ScratchDirectory data;
    // A level the bot cannot finish in five seconds of game time: it gives up with the furthest distance.
    fs::copy_file(DEFAULT_LEVEL, data.File("short.lvl"));
    Engine::Testing::WriteText(data.File("short.bot.json"), R"({ "timeLimit": 5 })");
    const GameRun bot = Ride(data.path(), data.File("short.lvl"), {"--bot", "--read-only"});
    EXPECT_EQ(bot.exitCode, 1) << bot.output;
    EXPECT_THAT(ResultLine(bot.output), ::testing::MatchesRegex(R"(not finished: furthest [0-9.]+ m \(crashes [0-9]+, retries [0-9]+\))"));
}

}  // namespace
}  // namespace Vantoro::App
