#pragma once
// The key-value preferences store: typed values (int, float, text) in one JSON file, written
// atomically. A corrupt file is logged, kept aside and replaced by an empty store.
#include <map>
#include <string>
#include <variant>

namespace Vantoro::Engine {

class Prefs {
public:
    using Value = std::variant<int, float, std::string>;

    // Loads `filePath` if it exists. An empty path keeps the store in memory only (tests, tools).
    explicit Prefs(std::string filePath = {});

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
    // Writes the file (temporary file, then rename). Returns false and logs on failure.
    bool Save();

    const std::string& filePath() const { return filePath_; }

private:
    std::string filePath_;
    std::map<std::string, Value> values_;
};

}  // namespace Vantoro::Engine
