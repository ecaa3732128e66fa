/*
 * Starts the game in a forked child whose output streams share one pipe, drains that pipe to its
 * end, then reaps the child and turns its status into an exit code. Two text helpers pull result
 * lines out of such output and out of recorded scripts, so that tests can compare a replay with
 * its recording. Failures to start show up as values, not exceptions.
 */
#include "game_process.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include <sys/wait.h>
#include <unistd.h>

namespace Vantoro::App::Testing {

// Output goes through a pipe, not a file: a run under a file-size limit must still be heard.
GameRun RunGame(const GameLaunch& launch) {
    int output[2];
    if (::pipe(output) != 0) return {};
    std::vector<std::string> arguments{VANTORO_GAME_BINARY};
    arguments.insert(arguments.end(), launch.arguments.begin(), launch.arguments.end());
    const pid_t child = ::fork();
    if (child == 0) {
        for (const auto& [name, value] : launch.environment) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        ::close(output[0]);
        ::dup2(output[1], STDOUT_FILENO);
        if (!launch.keepStderr) ::dup2(output[1], STDERR_FILENO);
        ::close(output[1]);
        // Comes after the redirections, so a change the hook makes to stderr stands, and its
        // limits carry over into the game through execv.
        if (launch.inChild) launch.inChild();
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(output[1]);
    GameRun run;
    char buffer[4096];
    // Drained before waitpid: a child blocked on a full pipe would never exit. The read returns 0
    // only once every write end is closed, hence the parent's close above.
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof(buffer))) != 0;) {
        if (got > 0) run.output.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR) break;
    }
    ::close(output[0]);
    int status = 0;
    // A game killed by signal 9 gives 128 + 9 = 137. If fork or waitpid fails, exitCode keeps its
    // -1.
    if (child > 0 && ::waitpid(child, &status, 0) == child)
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

std::string ResultLine(const std::string& output) {
    std::istringstream lines(output);
    std::string result;
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("finished in ") || line.starts_with("not finished: ")) result = line;
    return result;
}

std::string RecordedResult(const std::string& scriptPath) {
    constexpr std::string_view MARK = "# result: ";
    std::ifstream in(scriptPath);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(MARK)) return line.substr(MARK.size());
    return {};
}

}  // namespace Vantoro::App::Testing
