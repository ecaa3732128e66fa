// Prints the bike-feel table: the four bikes over the same scripted trials (see docs/bike.md).
//   build/bench/bike/bike_feel [Bikes/NAME ...]
#include <cstdio>
#include <string>
#include <vector>

#include "bike/track/bike_feel_trials.h"
#include "engine/platform/log.h"

namespace {
// An empty optional becomes a dash, so a trial without a result cannot be read as a measured zero.
// The float reaches snprintf as a double, which suits the %.2f callers pass; text beyond 31
// characters would be cut.
std::string Figure(const std::optional<float>& value, const char* format) {
    if (!value) return "—";
    char text[32];
    std::snprintf(text, sizeof text, format, *value);
    return text;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace Vantoro::Gameplay::Bike::Feel;
    Vantoro::Engine::Log::SetMinimumLevel(Vantoro::Engine::LogLevel::Warning);
    std::vector<std::string> bikes;
    for (int i = 1; i < argc; ++i) bikes.emplace_back(argv[i]);
    // Names on the command line replace this list rather than add to it.
    if (bikes.empty()) bikes = {"Bikes/DirtBike", "Bikes/ElectroBike", "Bikes/TrialBike", "Bikes/BmxBike"};
    std::printf("| bike | top speed (m/s) | 0–10 m/s (s) | longest wheelie (s) | back flip (s) | steepest ramp (°) |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const std::string& bike : bikes) {
        const FeelRow row = Measure(bike);
        // The strings from Figure are temporaries that live until printf returns, so their c_str
        // pointers hold.
        std::printf("| %s | %.1f | %s | %.1f | %s | %.0f |\n", bike.c_str(), row.topSpeed, Figure(row.zeroToTen, "%.2f").c_str(),
                    row.longestWheelie, Figure(row.backFlip, "%.2f").c_str(), row.steepestRamp);
        // Shows each row before the next bike is measured, even through a pipe.
        std::fflush(stdout);
    }
    return 0;
}
