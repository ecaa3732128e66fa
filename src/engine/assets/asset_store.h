#pragma once
// Shipped assets addressed by path without extension ("Bikes/DirtBike", "Levels/Def/default"),
// searched in the asset roots in order (the source tree's assets/, then what the build generated).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Vantoro::Engine {

struct AsyncAssetRequest {
    std::string path;
    bool isDone = false;
    bool succeeded = false;
    float progress = 0.0f;
    std::vector<std::uint8_t> bytes;
};

class AssetStore {
public:
    // Replaces the search roots. By default: the VANTORO_ASSETS_DIR environment variable if set,
    // then the built-in source and generated asset folders.
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& roots();

    // The file of an asset: the first root holding path + one of the extensions (tried in order).
    static std::optional<std::string> Resolve(const std::string& path, const std::vector<std::string>& extensions);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path,
                                                             const std::vector<std::string>& extensions);
    static std::optional<std::string> LoadText(const std::string& path, const std::vector<std::string>& extensions = {".json", ".txt"});
    // Parses path + ".json"; logs and returns nothing when it is missing or malformed.
    static std::optional<nlohmann::json> LoadJson(const std::string& path);
    // Lists asset paths (without extension) below a folder, sorted, e.g. "Locations/".
    static std::vector<std::string> List(const std::string& folder, const std::string& extension);

    // Completes on a later frame (serviced by PumpAsyncLoads at the start of each frame), so a run
    // sees the same completion frame every time.
    static std::shared_ptr<AsyncAssetRequest> LoadAsync(const std::string& path, std::vector<std::string> extensions);
    static void PumpAsyncLoads();
};

}  // namespace Vantoro::Engine
