/*
 * Keeps typed preferences in a map in memory and stores them as one JSON object. The constructor
 * loads the file and decides whether it may be written later: an unreadable file, or a corrupt one
 * that could not be copied, turns the store read-only. Getters and setters touch only the map, and
 * setters refuse what the JSON writer could not store. Changes reach the disk through Save, called
 * directly or by SaveIfDue after SaveSoon has marked one as pending. Instance returns the store
 * given to SetInstance, or one in memory.
 */
#include "engine/prefs/prefs.h"

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.h"
#include "engine/platform/file_reader.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {

using Json = nlohmann::json;

// File form: {"key": {"type": "int" | "float" | "text", "value": ...}, ...}
constexpr const char* TYPE_INT = "int";
constexpr const char* TYPE_FLOAT = "float";
constexpr const char* TYPE_TEXT = "text";

// Not owned: whoever calls SetInstance keeps the object alive and passes nullptr before destroying
// it.
Prefs* currentInstance = nullptr;

std::optional<Prefs::Value> ValueFromJson(const Json& entry) {
    // Exactly these two members are accepted, so an entry with an extra one is refused too.
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value")) return {};
    const Json& type = entry["type"];
    const Json& value = entry["value"];
    if (type == TYPE_INT && value.is_number_integer()) {
        // The reader keeps non-negative integers unsigned, so check both forms against the int range.
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                              : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        // 2147483648 is one past the largest 32-bit int, so it is refused rather than wrapped to a
        // negative number.
        if (!fits) return {};
        return Prefs::Value{value.get<int>()};
    }
    // Whole numbers count as well: a float entry holding 3 loads as 3.0f.
    if (type == TYPE_FLOAT && value.is_number()) {
        const double number = value.get<double>();
        // Checked before the cast, because converting a double beyond the float range is
        // undefined; 1e39 is refused.
        if (std::fabs(number) > std::numeric_limits<float>::max()) return {};
        return Prefs::Value{static_cast<float>(number)};
    }
    if (type == TYPE_TEXT && value.is_string()) return Prefs::Value{value.get<std::string>()};
    return {};
}

Json ValueToJson(const Prefs::Value& value) {
    if (const int* number = std::get_if<int>(&value)) return {{"type", TYPE_INT}, {"value", *number}};
    if (const float* number = std::get_if<float>(&value)) return {{"type", TYPE_FLOAT}, {"value", *number}};
    return {{"type", TYPE_TEXT}, {"value", std::get<std::string>(value)}};
}

// Returns an empty optional when the document is not a store; `problem` says why.
std::optional<std::map<std::string, Prefs::Value>> ValuesFromText(const std::string& text, std::string& problem) {
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        problem = "not valid JSON";
        return {};
    }
    if (!document.is_object()) {
        problem = "the top level is not an object";
        return {};
    }
    std::map<std::string, Prefs::Value> values;
    for (const auto& [key, entry] : document.items()) {
        std::optional<Prefs::Value> value = ValueFromJson(entry);
        // One bad entry refuses the whole file, so a writable store copies it aside as corrupt
        // instead of losing that entry at the next save.
        if (!value) {
            problem = "the entry \"" + key + "\" is not a typed int, float or text value";
            return {};
        }
        values.emplace(key, std::move(*value));
    }
    return values;
}

// The JSON writer refuses text that is not UTF-8; catching it here keeps one bad value from
// blocking every later save.
bool IsStorableText(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

bool CheckKey(const char* operation, const std::string& key) {
    if (IsStorableText(key)) return true;
    Log::Error(operation, "the key is not UTF-8 text; value not stored");
    return false;
}

template <typename T>
std::optional<T> Lookup(const std::map<std::string, Prefs::Value>& values, const std::string& key) {
    const auto found = values.find(key);
    if (found == values.end()) return {};
    // No conversion between types: after SetInt, GetFloat on the same key returns its fallback.
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return {};
}

}  // namespace

Prefs::Prefs(std::string filePath, bool readOnly) : filePath_(std::move(filePath)), readOnly_(readOnly) {
    if (filePath_.empty()) return;
    const FileReader::Result read = FileReader::Read(filePath_);
    if (read.status == FileReader::Status::Missing) return;
    if (!read.ok()) {
        // Saving now would replace a file nobody could read; it may hold everything the player has.
        loadError_ = "cannot read " + filePath_ + ": " + read.error;
        readOnly_ = true;
        Log::Error("Prefs::Load", "{}; starting with empty preferences that are never saved", loadError_);
        return;
    }
    std::string problem;
    if (auto values = ValuesFromText(read.bytes, problem)) {
        values_ = std::move(*values);
        return;
    }
    Log::Error("Prefs::Load", "{} is corrupt ({}); starting with empty preferences", filePath_, problem);
    // A read-only store leaves the corrupt file untouched.
    if (readOnly_) return;
    // Only replace the file once its copy is safe; otherwise the next save would destroy the only copy.
    if (!KeepAside(filePath_).empty()) {
        // values_ is still empty here, so this replaces the corrupt file with an empty store that
        // the next start can read.
        Save();
        return;
    }
    loadError_ = filePath_ + " is corrupt and no copy of it could be kept";
    // From here on Save writes nothing, so the only copy stays in place.
    readOnly_ = true;
}

Prefs& Prefs::Instance() {
    if (currentInstance) return *currentInstance;
    static Prefs fallback;
    static bool warned = false;
    if (!warned) {
        Log::Warning("Prefs::Instance", "no preferences store was set; using one in memory that is never saved");
        warned = true;
    }
    // Lives until exit, so values set through it can be read back; SetInstance does not carry them
    // over.
    return fallback;
}

void Prefs::SetInstance(Prefs* prefs) { currentInstance = prefs; }
bool Prefs::HasInstance() { return currentInstance != nullptr; }

// Says nothing about the type: GetInt can still return its fallback for a key that exists.
bool Prefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int Prefs::GetInt(const std::string& key, int fallback) const { return Lookup<int>(values_, key).value_or(fallback); }

float Prefs::GetFloat(const std::string& key, float fallback) const {
    return Lookup<float>(values_, key).value_or(fallback);
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
    return Lookup<std::string>(values_, key).value_or(fallback);
}

void Prefs::SetInt(const std::string& key, int value) {
    // Replaces the old value together with its type.
    if (CheckKey("Prefs::SetInt", key)) values_[key] = value;
}

void Prefs::SetFloat(const std::string& key, float value) {
    if (!CheckKey("Prefs::SetFloat", key)) return;
    // JSON has no NaN or infinity: storing one would make the whole file unreadable.
    if (!std::isfinite(value)) {
        Log::Error("Prefs::SetFloat", "\"{}\" = {} is not a finite number; value not stored", key, value);
        return;
    }
    values_[key] = value;
}

void Prefs::SetString(const std::string& key, std::string value) {
    if (!CheckKey("Prefs::SetString", key)) return;
    if (!IsStorableText(value)) {
        Log::Error("Prefs::SetString", "\"{}\" is not UTF-8 text; value not stored", key);
        return;
    }
    values_[key] = std::move(value);
}

void Prefs::DeleteKey(const std::string& key) { values_.erase(key); }
void Prefs::DeleteAll() { values_.clear(); }

bool Prefs::Save() {
    // Cleared before the outcome is known, so a failed save is tried again only after another
    // SaveSoon or a direct call.
    savePending_ = false;
    // A store that is not meant to be written reports success, so false is left to mean a failed
    // write.
    if (filePath_.empty() || readOnly_) return true;
    Json document = Json::object();
    for (const auto& [key, value] : values_) document[key] = ValueToJson(value);
    std::string error;
    if (WriteFileAtomically(filePath_, document.dump(2) + "\n", &error)) return true;
    lastSaveError_ = filePath_ + ": " + error;
    ++failedSaves_;
    return false;
}

void Prefs::SaveSoon() { savePending_ = true; }

bool Prefs::SaveIfDue(double now) {
    // True also means nothing was due. The first pending save runs at once because lastTimedSave_
    // is empty; later ones stay pending until the interval has passed.
    if (!savePending_ || (lastTimedSave_ && now - *lastTimedSave_ < SAVE_INTERVAL_SECONDS)) return true;
    // Set before saving, so a failed attempt also starts a new interval.
    lastTimedSave_ = now;
    return Save();
}

}  // namespace Vantoro::Engine
