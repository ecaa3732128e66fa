#pragma once
// The key-value preferences store: typed values (int, float, text) in one JSON file, written
// atomically. A corrupt file is logged, kept aside and replaced by an empty store.
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Vantoro::Engine {

class Prefs {
public:
    using Value = std::variant<int, float, std::string>;

    // Changes that come in bursts (a volume slider) are written at most this often.
    static constexpr double SAVE_INTERVAL_SECONDS = 1.0;

    // Loads `filePath` if it exists. An empty path keeps the store in memory only (tests, tools).
    // A file that exists but cannot be read (a directory, no permission) is never overwritten:
    // the store starts empty, does not save, and says why in loadError().
    // A read-only store (`readOnly`) never writes, not even to keep a corrupt file aside.
    explicit Prefs(std::string filePath = {}, bool readOnly = false);

    // The store of the running game; set by start-up. Game code uses Prefs::Instance().
    static Prefs& Instance();
    static void SetInstance(Prefs* prefs);
    static bool HasInstance();

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the file (temporary file, then rename). Returns false and logs on failure; a read-only
    // store returns true without writing.
    bool Save();
    // Marks the store as changed; SaveIfDue writes it once at least SAVE_INTERVAL_SECONDS have
    // passed since its previous timed write (`now` in seconds of real time).
    void SaveSoon();
    bool SaveIfDue(double now);

    // A read-only store keeps changes in memory only (a second copy of the game, tools, tests).
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnly() const { return readOnly_; }
    const std::string& loadError() const { return loadError_; }
    // Writes that failed since the store was opened, and the reason of the latest.
    int failedSaves() const { return failedSaves_; }
    const std::string& lastSaveError() const { return lastSaveError_; }

    const std::string& filePath() const { return filePath_; }

private:
    std::string filePath_;
    std::map<std::string, Value> values_;
    bool readOnly_ = false;
    bool savePending_ = false;
    std::optional<double> lastTimedSave_;
    std::string loadError_;
    int failedSaves_ = 0;
    std::string lastSaveError_;
};

}  // namespace Vantoro::Engine
