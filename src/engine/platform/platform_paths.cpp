#include "engine/platform/platform_paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <pwd.h>
#include <unistd.h>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* DEVICE_ID_FILE = "device_id";
constexpr std::size_t DEVICE_ID_LENGTH = 32;

struct PathState {
    bool configured = false;
    std::string dataDir;
    std::string deviceIdDir;  // the data directory deviceId belongs to
    std::string deviceId;
};

PathState& State() {
    static PathState state;
    return state;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeDirectory() {
    std::string home = Environment("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

std::string DefaultDataDirectory() {
    // XDG asks that a relative $XDG_DATA_HOME be ignored.
    const std::string xdg = Environment("XDG_DATA_HOME");
    if (!xdg.empty() && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "vantoro").string();
    return (fs::path(HomeDirectory()) / ".local" / "share" / "vantoro").string();
}

std::string ChooseDataDirectory(const std::string& flag) {
    if (!flag.empty()) return flag;
    if (std::string fromEnvironment = Environment("VANTORO_DATA_DIR"); !fromEnvironment.empty()) return fromEnvironment;
    return DefaultDataDirectory();
}

void CreateDirectory(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) Log::Error("PlatformPaths::Configure", "cannot create {}: {}", path, error.message());
}

std::string Join(const std::string& folder, const char* name) { return (fs::path(folder) / name).string(); }

bool IsDeviceId(const std::string& text) {
    return text.size() == DEVICE_ID_LENGTH &&
           text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string NewDeviceId() {
    std::random_device entropy;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string id;
    for (std::size_t i = 0; i < DEVICE_ID_LENGTH; ++i) id += "0123456789abcdef"[nibble(entropy)];
    return id;
}

std::string ReadStoredDeviceId(const std::string& file) {
    std::ifstream in(file);
    if (!in) return {};
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (IsDeviceId(text)) return text;
    Log::Error("PlatformPaths::DeviceIdentifier", "{} does not hold a device identifier; making a new one", file);
    KeepAside(file);
    return {};
}

std::string LoadOrCreateDeviceId(const std::string& dataDir) {
    const std::string file = Join(dataDir, DEVICE_ID_FILE);
    if (std::string stored = ReadStoredDeviceId(file); !stored.empty()) return stored;
    std::string created = NewDeviceId();
    // Still usable for this run when the file cannot be written; the failure is already logged.
    WriteFileAtomically(file, created + "\n");
    return created;
}

}  // namespace

void PlatformPaths::Configure(const std::string& dataDirFlag) {
    auto& state = State();
    std::error_code error;
    const fs::path chosen = ChooseDataDirectory(dataDirFlag);
    // Absolute, so a later change of working directory cannot move the player's files.
    const fs::path absolute = fs::absolute(chosen, error);
    state.dataDir = (error ? chosen : absolute).lexically_normal().string();
    while (state.dataDir.size() > 1 && state.dataDir.back() == '/') state.dataDir.pop_back();
    state.configured = true;
    CreateDirectory(state.dataDir);
    CreateDirectory(applicationDataPath());
}

const std::string& PlatformPaths::persistentDataPath() {
    if (!State().configured) Configure();
    return State().dataDir;
}

std::string PlatformPaths::applicationDataPath() { return Join(persistentDataPath(), "Data"); }
std::string PlatformPaths::documentsDirectory() { return persistentDataPath(); }
std::string PlatformPaths::prefsFile() { return Join(persistentDataPath(), "prefs.json"); }
std::string PlatformPaths::logFile() { return Join(persistentDataPath(), "vantoro.log"); }

std::string DeviceIdentifier() {
    auto& state = State();
    const std::string& dataDir = PlatformPaths::persistentDataPath();
    if (state.deviceIdDir != dataDir || state.deviceId.empty()) {
        state.deviceId = LoadOrCreateDeviceId(dataDir);
        state.deviceIdDir = dataDir;
    }
    return state.deviceId;
}

std::string ApplicationVersion() { return VANTORO_VERSION; }

}  // namespace Vantoro::Engine
