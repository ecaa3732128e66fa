#pragma once
// The per-object settings of a level object: text keys to typed values. A value is read back
// with exactly the type it was written with; asking for another type is a SettingsTypeError,
// never a silent conversion. Entries keep their insertion order, which is also the order in
// which they are stored and exported.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "level/my_vector.h"

namespace Vantoro::Level {

using SettingsValue = std::variant<bool, float, std::int32_t, MyVector, std::vector<std::int32_t>>;

class SettingsTypeError : public std::runtime_error {
public:
    explicit SettingsTypeError(const std::string& message) : std::runtime_error(message) {}
};

class SettingsTable {
public:
    using Entry = std::pair<std::string, SettingsValue>;

    // Replaces the value of an existing key in place, or appends a new entry.
    void Set(std::string key, SettingsValue value);
    bool Remove(std::string_view key);
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const SettingsValue* Find(std::string_view key) const;

    // Throws SettingsTypeError when the key is missing or holds another type.
    template <typename T>
    const T& Get(std::string_view key) const {
        const SettingsValue* value = Find(key);
        if (!value) throw SettingsTypeError("settings key \"" + std::string(key) + "\" is not set");
        return Expect<T>(key, *value);
    }
    // The fallback when the key is missing; still a SettingsTypeError when it holds another type.
    template <typename T>
    T GetOr(std::string_view key, T fallback) const {
        const SettingsValue* value = Find(key);
        return value ? Expect<T>(key, *value) : fallback;
    }

    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // How many times the table was changed; files carry it. It wraps around past the Int32
    // range as the runtime's counter did (a file may carry any value).
    std::int32_t version() const { return version_; }
    void setVersion(std::int32_t version) { version_ = version; }

    static std::string_view KindName(const SettingsValue& value);
    bool operator==(const SettingsTable&) const = default;

private:
    template <typename T>
    static const T& Expect(std::string_view key, const SettingsValue& value) {
        if (const T* typed = std::get_if<T>(&value)) return *typed;
        throw SettingsTypeError("settings key \"" + std::string(key) + "\" holds " + std::string(KindName(value)) +
                                ", read as " + std::string(KindName(SettingsValue(T{}))));
    }

    void CountChange() { version_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(version_) + 1u); }

    std::vector<Entry> entries_;
    std::int32_t version_ = 0;
};

}  // namespace Vantoro::Level
