/*
 * Chooses the data directory, makes it ready and derives the game's file paths and device
 * identifier from it. Configure stores the chosen directory in one shared state; the path getters
 * go through persistentDataPath, which runs Configure with no flag if nobody has yet. SetReadOnly
 * belongs before Configure, because the flag decides whether folders are created and probed or
 * merely looked for. DeviceIdentifier reads or creates its file on first need and then answers
 * from memory. The state has no lock of its own.
 */
#include "engine/platform/platform_paths.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include <sys/stat.h>

#include <pwd.h>
#include <unistd.h>

#include "engine/platform/atomic_file.h"
#include "engine/platform/file_reader.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* DEVICE_ID_FILE = "device_id";
constexpr std::size_t DEVICE_ID_LENGTH = 32;

struct PathState {
    bool configured = false;
    bool readOnly = false;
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

// Empty when there is none: the working directory is no place for the player's save.
std::string HomeDirectory() {
    std::string home = Environment("HOME");
    if (!home.empty()) return home;
    // The user database is the second source, for a process started without HOME.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
    return {};
}

std::string DefaultDataDirectory() {
    // XDG asks that a relative $XDG_DATA_HOME be ignored.
    const std::string xdg = Environment("XDG_DATA_HOME");
    // For example, /data/xdg gives /data/xdg/vantoro, while data/xdg is skipped and the home
    // directory is used.
    if (!xdg.empty() && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "vantoro").string();
    const std::string home = HomeDirectory();
    if (home.empty()) return {};
    return (fs::path(home) / ".local" / "share" / "vantoro").string();
}

std::string ChooseDataDirectory(const std::string& flag) {
    if (!flag.empty()) return flag;
    if (std::string fromEnvironment = Environment("VANTORO_DATA_DIR"); !fromEnvironment.empty()) return fromEnvironment;
    return DefaultDataDirectory();
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A read-only run only needs the folder to exist; it never writes there.
bool CheckFolderExists(const std::string& path, std::string& error) {
    if (IsFolder(path)) return true;
    // Examine tells the cases apart: Read means a regular file, and Missing carries no error text,
    // which is why an empty error becomes "it does not exist".
    const FileReader::Result what = FileReader::Examine(path);
    error = path + " is not a usable folder: " +
            (what.ok() ? std::string("it is a file") : what.error.empty() ? std::string("it does not exist") : what.error);
    return false;
}

// Creates the folder and checks that files can be made in it; `error` says why not.
bool PrepareFolder(const std::string& path, std::string& error) {
    std::error_code created;
    fs::create_directories(path, created);
    // The folder itself is the test, not the error code, so one that already exists or was just
    // made by another process passes.
    if (!IsFolder(path)) {
        // Only a path that is still absent gets the creation error; for a file or an unreadable
        // path CheckFolderExists names the obstacle.
        if (created && FileReader::Examine(path).status == FileReader::Status::Missing)
            error = path + " cannot be created: " + created.message();
        else
            CheckFolderExists(path, error);
        return false;
    }
    std::string reason;
    if (!CanCreateFilesIn(path, reason)) {
        error = "cannot write in " + path + ": " + reason;
        return false;
    }
    return true;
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
    // 32 digits of 4 random bits each, 128 bits in total.
    for (std::size_t i = 0; i < DEVICE_ID_LENGTH; ++i) id += "0123456789abcdef"[nibble(entropy)];
    return id;
}

std::string ReadStoredDeviceId(const std::string& file) {
    FileReader::Result read = FileReader::Read(file);
    if (read.status == FileReader::Status::Missing) return {};
    if (!read.ok()) {
        Log::Error("PlatformPaths::DeviceIdentifier", "cannot read {}: {}; using a new identifier", file, read.error);
        return {};
    }
    // Line ends are stripped before the length check, because LoadOrCreateDeviceId writes 32
    // digits plus a newline.
    std::string text = std::move(read.bytes);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (IsDeviceId(text)) return text;
    Log::Error("PlatformPaths::DeviceIdentifier", "{} does not hold a device identifier; making a new one", file);
    // Copied before LoadOrCreateDeviceId writes the new identifier over it.
    if (!State().readOnly) KeepAside(file);
    return {};
}

std::string LoadOrCreateDeviceId(const std::string& dataDir) {
    const std::string file = Join(dataDir, DEVICE_ID_FILE);
    if (std::string stored = ReadStoredDeviceId(file); !stored.empty()) return stored;
    std::string created = NewDeviceId();
    // Still usable for this run when the file cannot be written; the failure is already logged.
    if (!State().readOnly) WriteFileAtomically(file, created + "\n");
    return created;
}

}  // namespace

bool PlatformPaths::Configure(const std::string& dataDirFlag, std::string* problem) {
    auto& state = State();
    std::string error;
    const fs::path chosen = ChooseDataDirectory(dataDirFlag);
    if (chosen.empty()) error = "there is no home directory; set HOME, XDG_DATA_HOME or VANTORO_DATA_DIR, or pass --data-dir";
    // Absolute, so a later change of working directory cannot move the player's files.
    std::error_code noAbsolute;
    const fs::path absolute = chosen.empty() ? chosen : fs::absolute(chosen, noAbsolute);
    // Resolved as text, without following links: /a/./b/../c/ becomes /a/c/, and the loop below
    // trims it to /a/c. A lone / is kept.
    state.dataDir = (noAbsolute ? chosen : absolute).lexically_normal().string();
    while (state.dataDir.size() > 1 && state.dataDir.back() == '/') state.dataDir.pop_back();
    // Set before applicationDataPath is called below; otherwise persistentDataPath would call
    // Configure again without end. It stays set after a failure, so the getters do not retry.
    state.configured = true;
    const bool usable = error.empty() && (state.readOnly ? CheckFolderExists(state.dataDir, error)
                                                         : PrepareFolder(state.dataDir, error) &&
                                                               PrepareFolder(applicationDataPath(), error));
    if (!usable) Log::Error("PlatformPaths::Configure", "{}", error);
    // On success this clears the caller's string.
    if (problem) *problem = error;
    return usable;
}

void PlatformPaths::SetReadOnly(bool readOnly) { State().readOnly = readOnly; }
bool PlatformPaths::readOnly() { return State().readOnly; }

// The reference is to shared state, so a later Configure changes the text behind it.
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
    // The cache is tied to its directory: after Configure picks another one, the identifier is
    // loaded again from there.
    if (state.deviceIdDir != dataDir || state.deviceId.empty()) {
        state.deviceId = LoadOrCreateDeviceId(dataDir);
        state.deviceIdDir = dataDir;
    }
    return state.deviceId;
}

std::string ApplicationVersion() { return VANTORO_VERSION; }

}  // namespace Vantoro::Engine
