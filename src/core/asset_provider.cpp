/*
 * Maps locations and shop indices to template paths, logging an error and returning nothing for
 * values it does not know.
 */
#include "core/asset_provider.h"

#include "engine/platform/log.h"

namespace Vantoro::Core {

std::optional<std::string> AssetProvider::GetLocationTemplate(Vantoro::Level::LevelLocation location) {
    switch (location) {
        case Vantoro::Level::LevelLocation::Desert: return std::string(LOCATION_PATH) + "Desert";
        case Vantoro::Level::LevelLocation::Arctic: return std::string(LOCATION_PATH) + "Arctic";
        case Vantoro::Level::LevelLocation::Forest: return std::string(LOCATION_PATH) + "Forest";
    }
    // Reached only by a value outside the enumerators, such as one cast from a bad integer.
    Engine::Log::Error("AssetProvider::GetLocationTemplate", "no location {}", static_cast<int>(location));
    return std::nullopt;
}

std::optional<std::string> AssetProvider::GetBikeByIndex(int index) {
    // Checked while still signed, as a negative index would turn huge in the cast below. Index 3
    // gives "Bikes/BmxBike"; 4 is refused.
    if (index < 0 || index >= static_cast<int>(BIKES.size())) {
        Engine::Log::Error("AssetProvider::GetBikeByIndex", "no bike {}", index);
        return std::nullopt;
    }
    return std::string(BIKES_PATH) + BIKES[static_cast<std::size_t>(index)];
}

std::shared_ptr<Engine::AsyncAssetRequest> AssetProvider::LoadTemplatesAsync() {
    return Engine::AssetStore::LoadAsync(TEMPLATES_PATH, {".json"});
}

}  // namespace Vantoro::Core
