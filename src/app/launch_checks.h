#pragma once
// What start-up checks before the first frame, so that a run that could store nothing, or was
// asked for something that does not exist, stops at once with the reason (exit code 2) instead of
// playing and losing the player's progress at exit. Each check returns the reason, or nothing.
#include <optional>
#include <string>

#include "app/launch_options.h"
#include "engine/platform/data_dir_lock.h"
#include "engine/prefs/prefs.h"

namespace Vantoro::Engine {
class Engine;
}

namespace Vantoro::App {

class LaunchChecks {
public:
    using Problem = std::optional<std::string>;

    // Picks and checks the data directory, takes its lock (a second copy is refused), opens the
    // log there and removes temporaries an interrupted write left behind.
    static Problem PrepareDataDirectory(const LaunchOptions& options, std::optional<Engine::DataDirLock>& lock);
    // The preferences must have been readable, and (unless read-only) writable now.
    static Problem CheckPrefs(Engine::Prefs& prefs);
    static Problem CheckFiles(const LaunchOptions& options);
    static Problem CheckScene(Engine::Engine& engine, const std::string& sceneName);
};

}  // namespace Vantoro::App
