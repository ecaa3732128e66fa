#include <csignal>

#include "app/game_app.h"

int main(int argc, char** argv) {
    // A closed pipe on stderr (vantoro ... 2>&1 | head) must not kill the game mid-save: the write
    // fails instead and the log sink carries on.
    std::signal(SIGPIPE, SIG_IGN);
    int exitCode = 0;
    auto options = Vantoro::App::ParseLaunchOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    return Vantoro::App::GameApp(std::move(*options)).Run();
}
