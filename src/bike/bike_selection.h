#pragma once
// Which bike template a run rides. The save game's equipped bike decides, unless the run was
// started with a bike named on the command line ("vantoro --bike Bikes/TrialBike"), which wins
// for players, tests and tools alike. The level host asks here when it places the bike.
#include <optional>
#include <string>

namespace Vantoro::Gameplay::Bike {

class BikeSelection {
public:
    static constexpr const char* BIKES_FOLDER = "Bikes/";
    static constexpr const char* BIKE_NAMES[] = {"DirtBike", "ElectroBike", "TrialBike", "BmxBike"};

    // Accepts "Bikes/<Name>" or "<Name>" made of letters and digits; anything else (a path that
    // could leave the bike folder) is refused with a logged error and changes nothing.
    static bool SetOverride(const std::string& name);
    static void ClearOverride() { override_.reset(); }
    static const std::optional<std::string>& override() { return override_; }

    // The template path for the shop's bike at `bikeIndex` (the first bike when out of range),
    // or the override when there is one.
    static std::string TemplatePath(int bikeIndex);

private:
    static inline std::optional<std::string> override_;
};

}  // namespace Vantoro::Gameplay::Bike
