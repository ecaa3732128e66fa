#pragma once
// Runs the game binary as a separate process, the way a player or a script starts it, and
// collects its exit code and what it wrote to stderr.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vantoro::App::Testing {

struct GameRun {
    int exitCode = -1;    // the exit status, or 128 + the signal that ended it
    std::string output;   // stdout and stderr together
};

struct GameLaunch {
    std::vector<std::string> arguments;
    // Environment changes: a value sets the variable, none removes it.
    std::map<std::string, std::optional<std::string>> environment;
    // Runs in the child just before the game starts (limits, closed pipes).
    std::function<void()> inChild;
    // Keep stderr as set up by inChild instead of collecting it.
    bool keepStderr = false;
};

GameRun RunGame(const GameLaunch& launch);

// The last result line a ridden level printed ("finished in ..." or "not finished: ..."); the log
// lines on stderr are mixed in with it. Empty when there is none.
std::string ResultLine(const std::string& output);
// The result a recorded input script ends with ("# result: ..."), or empty.
std::string RecordedResult(const std::string& scriptPath);

}  // namespace Vantoro::App::Testing
