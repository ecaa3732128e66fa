#include "app/game_app.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = Vantoro::App::ParseLaunchOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    return Vantoro::App::GameApp(std::move(*options)).Run();
}
