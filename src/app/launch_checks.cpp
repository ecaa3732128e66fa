/*
 * Settles whether a launch can go ahead: each check hands back nothing or a sentence saying why
 * not, and the caller stops at the first sentence. The data directory comes first, because it
 * configures the paths that the preferences are then opened from. The scene check needs an engine
 * whose scenes are already registered, so it comes last.
 */
#include "app/launch_checks.h"

#include <filesystem>
#include <utility>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "engine/platform/platform_paths.h"
#include "engine/scene/engine.h"
#include "level/level_file_operations.h"

namespace Vantoro::App {
namespace {

using Engine::PlatformPaths;

// A bare name such as shot.png has an empty parent, which stands for the current directory;
// out/shot.png gives out.
std::string FolderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

LaunchChecks::Problem LaunchChecks::PrepareDataDirectory(const LaunchOptions& options,
                                                         std::optional<Engine::DataDirLock>& lock) {
    PlatformPaths::SetReadOnly(options.readOnly);
    std::string error;
    if (!PlatformPaths::Configure(options.dataDir, &error)) return "the data directory cannot be used: " + error;
    const std::string& dataDir = PlatformPaths::persistentDataPath();
    // A read-only run ends here without a lock, a log file or any clearing of temporaries, so it
    // can start beside a running game.
    if (options.readOnly) return std::nullopt;
    switch (Engine::DataDirLock::Acquire(dataDir, lock, error)) {
        case Engine::DataDirLock::Outcome::Locked: break;
        case Engine::DataDirLock::Outcome::HeldByAnother:
            return "the game is already running with the data directory " + dataDir +
                   "; close that copy first (tools and tests can pass --read-only)";
        case Engine::DataDirLock::Outcome::Failed: return "the data directory cannot be locked: " + error;
    }
    // Opened only under the lock, so a refused second copy leaves the running game's log alone.
    Engine::Log::OpenFile(PlatformPaths::logFile());
    // Safe only now: with the lock held no other copy can be in the middle of a write here.
    Engine::RemoveStaleTemporaries(dataDir);
    Engine::RemoveStaleTemporaries(PlatformPaths::applicationDataPath());
    return std::nullopt;
}

LaunchChecks::Problem LaunchChecks::CheckPrefs(Engine::Prefs& prefs) {
    if (!prefs.loadError().empty()) return "the preferences cannot be read: " + prefs.loadError();
    // Saving at once shows that the preferences can be written before anything is played;
    // read-only ones skip the trial.
    if (prefs.readOnly() || prefs.Save()) return std::nullopt;
    return "the preferences cannot be written: " + prefs.lastSaveError();
}

LaunchChecks::Problem LaunchChecks::CheckFiles(const LaunchOptions& options) {
    std::string error;
    for (const auto& [flag, path] : {std::pair{"--record-input", options.recordInput}, {"--screenshot", options.screenshotPath}}) {
        if (!path.empty() && !Engine::CanCreateFilesIn(FolderOf(path), error))
            return std::string(flag) + " cannot write in " + FolderOf(path) + ": " + error;
    }
    // Read with the game's own level reader, so a file it would refuse later is refused now.
    if (!options.levelPath.empty() && !Level::LevelFileOperations("").LoadFullPathLevel(options.levelPath))
        return "--level " + options.levelPath + " is not a level file the game can read (see the log line above)";
    return std::nullopt;
}

LaunchChecks::Problem LaunchChecks::CheckScene(Engine::Engine& engine, const std::string& sceneName) {
    // A negative index means the name is not registered; an empty name means no scene was asked
    // for.
    if (sceneName.empty() || engine.scenes().BuildIndexOf(sceneName) >= 0) return std::nullopt;
    return "--scene " + sceneName + ": there is no scene of that name";
}

}  // namespace Vantoro::App
