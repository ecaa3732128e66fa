#include "level/settings_table.h"

#include <functional>

#include "level/hashtable_growth.h"

namespace Vantoro::Level {

namespace {
// Up to this many entries a direct search beats hashing the key.
constexpr std::size_t DIRECT_SEARCH_LIMIT = 8;
constexpr std::size_t NOT_FOUND = static_cast<std::size_t>(-1);
}  // namespace

SettingsTable::SettingsTable() : buckets_(HashtableGrowth::INITIAL_SIZE) {}

std::size_t SettingsTable::HashPlaceOf(std::string_view key) const {
    const std::size_t mask = index_.size() - 1;
    std::size_t at = std::hash<std::string_view>{}(key) & mask;
    while (index_[at] != 0 && entries_[index_[at] - 1].first != key) at = (at + 1) & mask;
    return at;
}

std::size_t SettingsTable::IndexOf(std::string_view key) const {
    if (index_.empty()) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].first == key) return i;
        }
        return NOT_FOUND;
    }
    const std::uint32_t place = index_[HashPlaceOf(key)];
    return place == 0 ? NOT_FOUND : place - 1;
}

void SettingsTable::Reindex() {
    index_.clear();
    if (entries_.size() <= DIRECT_SEARCH_LIMIT) return;
    std::size_t places = 16;
    while (places < entries_.size() * 2) places *= 2;
    index_.assign(places, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) index_[HashPlaceOf(entries_[i].first)] = static_cast<std::uint32_t>(i + 1);
}

void SettingsTable::Index(std::size_t entry) {
    // Kept at most half full.
    if (entries_.size() <= DIRECT_SEARCH_LIMIT || entries_.size() * 2 > index_.size()) {
        Reindex();
        return;
    }
    index_[HashPlaceOf(entries_[entry].first)] = static_cast<std::uint32_t>(entry + 1);
}

void SettingsTable::Set(std::string key, SettingsValue value) {
    const std::size_t existing = IndexOf(key);
    if (existing != NOT_FOUND) {
        CountChange();
        entries_[existing].second = std::move(value);
        return;
    }
    if (static_cast<std::int64_t>(entries_.size()) >= HashtableGrowth::LoadSize(buckets_)) {
        buckets_ = HashtableGrowth::Grown(buckets_);
        CountChange();
    }
    CountChange();
    entries_.emplace_back(std::move(key), std::move(value));
    Index(entries_.size() - 1);
}

bool SettingsTable::Remove(std::string_view key) {
    const std::size_t existing = IndexOf(key);
    if (existing == NOT_FOUND) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(existing));
    Reindex();
    CountChange();
    return true;
}

const SettingsValue* SettingsTable::Find(std::string_view key) const {
    const std::size_t existing = IndexOf(key);
    return existing == NOT_FOUND ? nullptr : &entries_[existing].second;
}

std::string_view SettingsTable::KindName(const SettingsValue& value) {
    static constexpr std::string_view NAMES[] = {"Boolean", "Single", "Int32", "MyVector", "Int32[]"};
    return NAMES[value.index()];
}

}  // namespace Vantoro::Level
