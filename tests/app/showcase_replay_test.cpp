// Every showcase level is proven finishable by the input script recorded beside it: the game
// replays NAME.run.txt on NAME.lvl with a fresh data folder, as a player's first start would, and
// must end with the result line the recording ended with ("# result: ..." in the script).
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

struct Showcase {
    std::string name;
    fs::path script;
};

// Names the case in test listings, instead of a dump of its bytes.
void PrintTo(const Showcase& showcase, std::ostream* out) { *out << showcase.name; }

std::vector<Showcase> RecordedShowcases() {
    std::vector<Showcase> found;
    for (const auto& entry : fs::directory_iterator(VANTORO_SHOWCASE_SOURCES_DIR)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > SCRIPT_SUFFIX.size() && file.ends_with(SCRIPT_SUFFIX))
            found.push_back({file.substr(0, file.size() - SCRIPT_SUFFIX.size()), entry.path()});
    }
    std::sort(found.begin(), found.end(), [](const Showcase& a, const Showcase& b) { return a.name < b.name; });
    return found;
}

class ShowcaseReplay : public ::testing::TestWithParam<Showcase> {};

TEST_P(ShowcaseReplay, FinishesWithTheRecordedResult) {
    const Showcase& showcase = GetParam();
    const std::string expected = RecordedResult(showcase.script.string());
    ASSERT_THAT(expected, ::testing::StartsWith("finished in "))
        << showcase.script << " must carry the result line of its recording as \"# result: finished in ...\"";

    Engine::Testing::ScratchDirectory data;
    GameLaunch launch;
    launch.arguments = {"--headless", "--data-dir", data.path().string(),
                        "--level", (fs::path(VANTORO_SHOWCASE_LEVELS_DIR) / (showcase.name + ".lvl")).string(),
                        "--input", showcase.script.string()};
    const auto run = RunGame(launch);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ResultLine(run.output), expected) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShowcaseReplay, ::testing::ValuesIn(RecordedShowcases()),
                         [](const auto& info) { return info.param.name; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShowcaseReplay);

}  // namespace
}  // namespace Vantoro::Showcase
