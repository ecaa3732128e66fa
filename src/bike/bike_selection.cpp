/*
 * Validates and stores a bike name for the whole process, and builds template paths from it or
 * from the shop index.
 */
#include "bike/bike_selection.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "engine/platform/log.h"

namespace Vantoro::Gameplay::Bike {

bool BikeSelection::SetOverride(const std::string& name) {
    std::string bare = name;
    // The prefix is removed once: "Bikes/TrialBike" becomes "TrialBike", while
    // "Bikes/Bikes/TrialBike" keeps a slash and is refused below. The name is not checked against
    // BIKE_NAMES.
    if (bare.rfind(BIKES_FOLDER, 0) == 0) bare = bare.substr(std::char_traits<char>::length(BIKES_FOLDER));
    const bool plain = !bare.empty() && bare.size() <= 64 &&
                       std::all_of(bare.begin(), bare.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
    if (!plain) {
        Engine::Log::Error("BikeSelection::SetOverride", "'{}' is not a bike name (Bikes/<letters and digits>)", name);
        return false;
    }
    override_ = BIKES_FOLDER + bare;
    return true;
}

std::string BikeSelection::TemplatePath(int bikeIndex) {
    if (override_) return *override_;
    const int count = static_cast<int>(std::size(BIKE_NAMES));
    // Index 4 or -1 becomes 0, giving "Bikes/DirtBike".
    const int index = bikeIndex >= 0 && bikeIndex < count ? bikeIndex : 0;
    return std::string(BIKES_FOLDER) + BIKE_NAMES[index];
}

}  // namespace Vantoro::Gameplay::Bike
