// Every showcase level and every shipped campaign level is proven finishable by the input script
// recorded for it: the game replays NAME.run.txt on NAME.lvl with a fresh data folder, as a
// player's first start would, and must end with the result line the recording ended with
// ("# result: ..." in the script).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "game_process.h"
#include "support/test_support.h"

namespace Vantoro::Showcase {
namespace {

namespace fs = std::filesystem;
using App::Testing::GameLaunch;
using App::Testing::RecordedResult;
using App::Testing::ResultLine;
using App::Testing::RunGame;

constexpr std::string_view SCRIPT_SUFFIX = ".run.txt";

struct Recording {
    std::string name;
    fs::path script;
    fs::path level;
};

void PrintTo(const Recording& recording, std::ostream* out) { *out << recording.name; }

// The scripts in `scripts`, each with the packed level of its name in `levels`.
std::vector<Recording> RecordingsIn(const fs::path& scripts, const fs::path& levels) {
    std::vector<Recording> found;
    for (const auto& entry : fs::directory_iterator(scripts)) {
        const std::string file = entry.path().filename().string();
        if (file.size() <= SCRIPT_SUFFIX.size() || !file.ends_with(SCRIPT_SUFFIX)) continue;
        const std::string name = file.substr(0, file.size() - SCRIPT_SUFFIX.size());
        found.push_back({name, entry.path(), levels / (name + ".lvl")});
    }
    std::sort(found.begin(), found.end(), [](const Recording& a, const Recording& b) { return a.name < b.name; });
    return found;
}

class RecordedRide : public ::testing::TestWithParam<Recording> {};

TEST_P(RecordedRide, FinishesWithTheRecordedResult) {
    const Recording& recording = GetParam();
    const std::string expected = RecordedResult(recording.script.string());
    ASSERT_THAT(expected, ::testing::StartsWith("finished in "))
        << recording.script << " must carry the result line of its recording as \"# result: finished in ...\"";
    ASSERT_TRUE(fs::exists(recording.level)) << recording.level;

    Engine::Testing::ScratchDirectory data;
    GameLaunch launch;
    launch.arguments = {"--headless", "--data-dir", data.path().string(), "--level", recording.level.string(),
                        "--input", recording.script.string()};
    const auto run = RunGame(launch);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ResultLine(run.output), expected) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Showcase, RecordedRide,
                         ::testing::ValuesIn(RecordingsIn(VANTORO_SHOWCASE_SOURCES_DIR, VANTORO_SHOWCASE_LEVELS_DIR)),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Campaign, RecordedRide,
                         ::testing::ValuesIn(RecordingsIn(VANTORO_CAMPAIGN_SCRIPTS_DIR, VANTORO_CAMPAIGN_LEVELS_DIR)),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Vantoro::Showcase
