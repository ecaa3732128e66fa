#pragma once
// Where the level host finds its location sceneries, its bikes and the catalogue.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/asset_store.h"
#include "level/level_location.h"

namespace Vantoro::Core {

class AssetProvider {
public:
    static constexpr const char* LOCATION_PATH = "Locations/";
    static constexpr const char* BIKES_PATH = "Bikes/";
    static constexpr const char* TEMPLATES_PATH = "Objects/Catalogue";
    // By shop index.
    static constexpr std::array<const char*, 4> BIKES = {"DirtBike", "ElectroBike", "TrialBike", "BmxBike"};

    // "Locations/Desert" and so on; a value outside the three locations is nothing.
    static std::optional<std::string> GetLocationTemplate(Vantoro::Level::LevelLocation location);
    static std::optional<std::string> GetBikeByIndex(int index);
    static std::shared_ptr<Engine::AsyncAssetRequest> LoadTemplatesAsync();
};

}  // namespace Vantoro::Core
