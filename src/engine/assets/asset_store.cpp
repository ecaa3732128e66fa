/*
 * Finds files by relative name under an ordered list of root folders and hands back their contents
 * as bytes, text or parsed JSON. The loaders stack up: LoadJson calls LoadText, which calls
 * LoadBytes, which calls Resolve and then reads the file, so a failure at one level reaches the
 * caller as an empty optional. LoadAsync only queues a request; the file is read when
 * PumpAsyncLoads runs, on the thread that calls it. The roots and the queue live in one static
 * state shared by these methods.
 */
#include "engine/assets/asset_store.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {

// The request carries only the path, so its extensions wait beside it until the pump.
struct PendingAsync {
    std::shared_ptr<AsyncAssetRequest> request;
    std::vector<std::string> extensions;
};

struct AssetState {
    std::vector<std::string> roots;
    std::vector<PendingAsync> pending;
    bool configured = false;
};

// Fills in the default roots on the first call only, so SetRoots, which also comes through here,
// replaces them for good rather than having them added again.
AssetState& State() {
    static AssetState state;
    if (!state.configured) {
        state.configured = true;
        if (const char* env = std::getenv("VANTORO_ASSETS_DIR"); env && *env) state.roots.emplace_back(env);
        state.roots.emplace_back(VANTORO_ASSETS_DIR);
        state.roots.emplace_back(VANTORO_GENERATED_ASSETS_DIR);
    }
    return state;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty vector, which is a success and not the nullopt of a failed
    // open.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void AssetStore::SetRoots(std::vector<std::string> roots) {
    auto& state = State();
    state.roots = std::move(roots);
}

const std::vector<std::string>& AssetStore::roots() { return State().roots; }

std::optional<std::string> AssetStore::Resolve(const std::string& path, const std::vector<std::string>& extensions) {
    // Asset paths are relative names inside the roots; anything that climbs out is refused.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return std::nullopt;
    // Roots are the outer loop, so an earlier root wins whatever the extension: with {".json",
    // ".txt"}, a .txt in the first root beats a .json in the second.
    for (const auto& root : State().roots)
        for (const auto& ext : extensions) {
            std::filesystem::path candidate = std::filesystem::path(root) / (path + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
        }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> AssetStore::LoadBytes(const std::string& path,
                                                              const std::vector<std::string>& extensions) {
    auto file = Resolve(path, extensions);
    if (!file) {
        Log::Error("AssetStore::Load", "no asset \"{}\"", path);
        return std::nullopt;
    }
    auto bytes = ReadFile(*file);
    if (!bytes) Log::Error("AssetStore::Load", "cannot read {}", *file);
    return bytes;
}

std::optional<std::string> AssetStore::LoadText(const std::string& path, const std::vector<std::string>& extensions) {
    auto bytes = LoadBytes(path, extensions);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<nlohmann::json> AssetStore::LoadJson(const std::string& path) {
    auto text = LoadText(path, {".json"});
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error("AssetStore::LoadJson", "\"{}\" is not valid JSON: {}", path, e.what());
        return std::nullopt;
    }
}

std::vector<std::string> AssetStore::List(const std::string& folder, const std::string& extension) {
    std::vector<std::string> found;
    for (const auto& root : State().roots) {
        std::error_code ec;
        const std::filesystem::path dir = std::filesystem::path(root) / folder;
        // With ec, a root that lacks the folder gives no entries instead of throwing. Only direct
        // children are visited.
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
            // Levels/Def/default.json under a root becomes "Levels/Def/default", the form the
            // loaders take.
            std::string relative = std::filesystem::relative(entry.path(), root).replace_extension("").generic_string();
            if (std::find(found.begin(), found.end(), relative) == found.end()) found.push_back(relative);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::shared_ptr<AsyncAssetRequest> AssetStore::LoadAsync(const std::string& path, std::vector<std::string> extensions) {
    auto request = std::make_shared<AsyncAssetRequest>();
    request->path = path;
    State().pending.push_back(PendingAsync{request, std::move(extensions)});
    return request;
}

void AssetStore::PumpAsyncLoads() {
    auto pending = std::move(State().pending);
    State().pending.clear();
    for (auto& load : pending) {
        auto bytes = LoadBytes(load.request->path, load.extensions);
        load.request->succeeded = bytes.has_value();
        if (bytes) load.request->bytes = std::move(*bytes);
        load.request->progress = 1.0f;
        // A failed load is done too; callers tell it apart by succeeded.
        load.request->isDone = true;
    }
}

}  // namespace Vantoro::Engine
