#pragma once
// The per-object settings of a level object: text keys to typed values. A value is read back
// with exactly the type it was written with; asking for another type is a SettingsTypeError,
// never a silent conversion. Entries keep their insertion order, which is also the order in
// which they are stored and exported. Keys are found through a hash index, so filling a table of
// any size costs linear time (tables come from other players' files).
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

    SettingsTable();

    // Replaces the value of an existing key in place, or appends a new entry.
    void Set(std::string key, SettingsValue value);
    bool Remove(std::string_view key);
    // Room for this many entries, so a table read from a file is filled without regrowing.
    void Reserve(std::size_t count) { entries_.reserve(count); }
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
    // How many times the table was changed, counting each growth of the runtime's buckets as a
    // change the way its writer did; files carry it, and a table read from a file keeps the
    // stored value. It wraps around past the Int32 range as the runtime's counter did.
    std::int32_t version() const { return version_; }
    void setVersion(std::int32_t version) { version_ = version; }
    // The runtime's bucket count for this table: grown as entries were added, never shrunk.
    std::int32_t hashSize() const { return buckets_; }

    static std::string_view KindName(const SettingsValue& value);
    // Same entries in the same order and the same change count.
    bool operator==(const SettingsTable& other) const {
        return entries_ == other.entries_ && version_ == other.version_;
    }

private:
    template <typename T>
    static const T& Expect(std::string_view key, const SettingsValue& value) {
        if (const T* typed = std::get_if<T>(&value)) return *typed;
        throw SettingsTypeError("settings key \"" + std::string(key) + "\" holds " + std::string(KindName(value)) +
                                ", read as " + std::string(KindName(SettingsValue(T{}))));
    }

    void CountChange() { version_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(version_) + 1u); }
    std::size_t IndexOf(std::string_view key) const;
    std::size_t HashPlaceOf(std::string_view key) const;
    void Index(std::size_t entry);
    void Reindex();

    std::vector<Entry> entries_;
    // Entry index + 1 per place, 0 for an empty place; empty while the table is small enough
    // to search directly.
    std::vector<std::uint32_t> index_;
    std::int32_t version_ = 0;
    std::int32_t buckets_;
};

}  // namespace Vantoro::Level
