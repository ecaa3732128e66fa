#pragma once
// Where the game keeps its files. One data directory holds everything the player owns: it is the
// persistent data path and the documents directory (level files); the application data path is
// its "Data" folder. `--data-dir DIR` or VANTORO_DATA_DIR override the default
// $XDG_DATA_HOME/vantoro (or ~/.local/share/vantoro).
#include <string>

namespace Vantoro::Engine {

class PlatformPaths {
public:
    // Picks the directory (flag value wins, then the environment, then the default), creates it
    // and checks that files can be made there (a read-only run only checks that it exists).
    // Returns false, with the reason in `error` (also logged), when it is not usable.
    static bool Configure(const std::string& dataDirFlag = {}, std::string* error = nullptr);
    // A read-only run (a second copy, tools, tests) never writes into the data directory.
    static void SetReadOnly(bool readOnly);
    static bool readOnly();
    static const std::string& persistentDataPath();
    static std::string applicationDataPath();
    static std::string documentsDirectory();
    static std::string prefsFile();
    static std::string logFile();
};

// A stable identifier for this installation (stored once in the data directory).
std::string DeviceIdentifier();
// The application version text ("0.1.0").
std::string ApplicationVersion();

}  // namespace Vantoro::Engine
