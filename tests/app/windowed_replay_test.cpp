// The windowed path of a replay: the same input script that a headless run replays, played in a
// real window on an X server (Xvfb), paced to real time, ends with the same result line.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include "support/test_support.h"
#include "game_process.h"

namespace Vantoro::App {
namespace {

namespace fs = std::filesystem;
using Testing::GameLaunch;
using Testing::RecordedResult;
using Testing::ResultLine;
using Testing::RunGame;

const fs::path SHORT_LEVEL = fs::path(VANTORO_SHOWCASE_LEVELS_DIR) / "short_run.lvl";
const fs::path SHORT_SCRIPT = fs::path(VANTORO_SHOWCASE_SOURCES_DIR) / "short_run.run.txt";

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path candidate = fs::path(dir) / program;
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// A private X server on a display it picks itself, stopped when the test ends.
class XvfbServer {
public:
    explicit XvfbServer(const std::string& binary) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execl(binary.c_str(), binary.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24",
                    "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char buffer[32] = {};
        std::string number;
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
            number.append(buffer, static_cast<std::size_t>(n));
            if (number.find('\n') != std::string::npos) break;
        }
        ::close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
        if (!number.empty()) display_ = ":" + number;
    }
    ~XvfbServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(WindowedReplay, UnderXvfbEndsWithTheSameResultLineAsTheRecording) {
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (apt-get install -y xvfb): the windowed replay is not run";
    XvfbServer server(xvfb);
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not report its display";
    const std::string expected = RecordedResult(SHORT_SCRIPT.string());
    ASSERT_THAT(expected, ::testing::StartsWith("finished in "));

    Engine::Testing::ScratchDirectory data;
    GameLaunch launch;
    launch.arguments = {"--data-dir", data.path().string(), "--level", SHORT_LEVEL.string(), "--input",
                        SHORT_SCRIPT.string()};
    // Under the sanitizer the OpenGL driver's own allocations would read as leaks of the game's
    // (see tests/support/gl_driver_leak_check.cpp); its other checks stay on.
    launch.environment = {{"DISPLAY", server.display()},
                          {"SDL_VIDEODRIVER", "x11"},
                          {"ALSOFT_DRIVERS", "null"},
                          {"ASAN_OPTIONS", "detect_leaks=0"}};
    const auto run = RunGame(launch);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("(window)")) << "the run must have opened a window";
    EXPECT_EQ(ResultLine(run.output), expected) << run.output;
}

}  // namespace
}  // namespace Vantoro::App
