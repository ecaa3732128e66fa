#pragma once
// The objects of a graph by id, stored one after another in the order they were added, with an
// id index beside them: lookups cost a probe, not a walk down a tree, and adding an object moves
// it into one growing array instead of a node of its own. Adding may move earlier objects, so
// pointers into the table are good until the next addition.
#include <cstdint>
#include <optional>
#include <vector>

#include "level/nrbf/id_table.h"

namespace Vantoro::Level::Nrbf {

template <typename Object>
class ObjectTable {
public:
    struct Entry {
        std::int32_t id = 0;
        Object object;
    };

    // False (and `object` left alone) when the id is taken.
    bool Insert(std::int32_t id, Object&& object) {
        if (Contains(id)) return false;
        Place(id);
        entries_.push_back(Entry{id, std::move(object)});
        return true;
    }
    const Object* Find(std::int32_t id) const {
        const auto index = IndexOf(id);
        return index ? &entries_[*index].object : nullptr;
    }
    bool Contains(std::int32_t id) const { return IndexOf(id).has_value(); }
    bool contains(std::int32_t id) const { return Contains(id); }
    // The object with that id, added empty when missing.
    Object& operator[](std::int32_t id) {
        if (const auto index = IndexOf(id)) return entries_[*index].object;
        Place(id);
        return entries_.emplace_back(Entry{id, Object{}}).object;
    }
    void Reserve(std::size_t count) {
        entries_.reserve(count);
        index_.Reserve(count);
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::optional<std::uint32_t> IndexOf(std::int32_t id) const { return id == 0 ? zeroIndex_ : index_.Find(id); }
    void Place(std::int32_t id) {
        const auto index = static_cast<std::uint32_t>(entries_.size());
        if (id == 0) zeroIndex_ = index;
        else index_.Insert(id, index);
    }

    std::vector<Entry> entries_;
    IdTable index_;
    std::optional<std::uint32_t> zeroIndex_;
};

}  // namespace Vantoro::Level::Nrbf
