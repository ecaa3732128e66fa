#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The same input script, replayed by two separate game processes over the physics test scene,
// ends in the same physics state to the bit: nothing in a run depends on the process (addresses,
// hash seeds, uninitialised memory) or on the clock.
TEST(ReplayProcesses, TwoHeadlessRunsOfOneScriptEndInByteIdenticalStates) {
    const fs::path dir = fs::temp_directory_path() /
                         ("vantoro-replay-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "run.input";
    std::ofstream(script) << "0 pointerdown 640 360\n5 pointerup 640 360\n20 keydown Right\n60 keyup Right\n";
    std::string dumps[2];
    for (int run = 0; run < 2; ++run) {
        const fs::path data = dir / ("data" + std::to_string(run));
        const fs::path dump = dir / ("state" + std::to_string(run) + ".txt");
        const std::string command = std::string("\"") + VANTORO_GAME_BINARY + "\" --headless --scene PhysicsTest --frames 150 " +
                                    "--seed 7 --input \"" + script.string() + "\" --data-dir \"" + data.string() +
                                    "\" --dump-state \"" + dump.string() + "\" > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        dumps[run] = ReadAll(dump);
    }
    EXPECT_NE(dumps[0].find("bodies 13"), std::string::npos) << "the scene's crates and wheel are in the dump\n"
                                                               << dumps[0];
    EXPECT_NE(dumps[0].find("Wheel p"), std::string::npos);
    EXPECT_EQ(dumps[0], dumps[1]);
    fs::remove_all(dir);
}

}  // namespace
