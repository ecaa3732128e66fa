#include "level/settings_table.h"

#include <algorithm>

namespace Vantoro::Level {

void SettingsTable::Set(std::string key, SettingsValue value) {
    CountChange();
    auto existing = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (existing != entries_.end()) {
        existing->second = std::move(value);
    } else {
        entries_.emplace_back(std::move(key), std::move(value));
    }
}

bool SettingsTable::Remove(std::string_view key) {
    auto existing = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (existing == entries_.end()) return false;
    entries_.erase(existing);
    CountChange();
    return true;
}

const SettingsValue* SettingsTable::Find(std::string_view key) const {
    auto existing = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    return existing == entries_.end() ? nullptr : &existing->second;
}

std::string_view SettingsTable::KindName(const SettingsValue& value) {
    static constexpr std::string_view NAMES[] = {"Boolean", "Single", "Int32", "MyVector", "Int32[]"};
    return NAMES[value.index()];
}

}  // namespace Vantoro::Level
