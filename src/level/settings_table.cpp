#include "level/settings_table.h"

#include <algorithm>
#include <cstring>
#include <random>

#include "level/hashtable_growth.h"

namespace Vantoro::Level {

namespace {
// Up to this many entries a direct search beats hashing the key.
constexpr std::size_t DIRECT_SEARCH_LIMIT = 8;
constexpr std::size_t NOT_FOUND = static_cast<std::size_t>(-1);

struct HashSeed {
    std::uint64_t start;
    std::uint64_t multiplier;
};

const HashSeed& Seed() {
    static const HashSeed seed = [] {
        std::random_device device;
        const auto draw = [&] { return (static_cast<std::uint64_t>(device()) << 32) | device(); };
        return HashSeed{draw(), draw() | 1u};
    }();
    return seed;
}

// Keys come from other players' files, and the standard library's string hash has a fixed seed,
// so keys can be made to collide on purpose; this one is seeded at random per run. Only the
// speed depends on it: entries keep their insertion order.
std::size_t KeyHash(std::string_view key) {
    const HashSeed& seed = Seed();
    std::uint64_t hash = seed.start ^ key.size();
    for (std::size_t at = 0; at < key.size(); at += 8) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, key.data() + at, std::min<std::size_t>(8, key.size() - at));
        hash = (hash ^ chunk) * seed.multiplier;
        hash ^= hash >> 29;
    }
    // The final mix spreads every bit over the low bits that pick a place.
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    return static_cast<std::size_t>(hash);
}
}  // namespace

SettingsTable::SettingsTable() : buckets_(HashtableGrowth::INITIAL_SIZE) {}

std::size_t SettingsTable::HashPlaceOf(std::string_view key) const {
    const std::size_t mask = index_.size() - 1;
    std::size_t at = KeyHash(key) & mask;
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
    // A small table has no index (Remove clears it when a table shrinks back).
    if (entries_.size() <= DIRECT_SEARCH_LIMIT) return;
    // Kept at most half full.
    if (entries_.size() * 2 > index_.size()) {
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
