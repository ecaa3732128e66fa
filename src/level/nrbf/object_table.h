#pragma once
// The objects of a graph by id, stored one after another in the order they were added, with an
// id index beside them: lookups cost a probe, not a walk down a tree, and adding an object moves
// it into a block of many instead of a node of its own. Blocks are never moved, so a graph of
// any size never holds two copies of its objects while growing, and pointers stay good.
#include <cstdint>
#include <memory>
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
        Object* place = Add(id);
        if (place) *place = std::move(object);
        return place != nullptr;
    }
    // A new, empty object with this id, or null when the id is taken. The place stays where it
    // is, so it can be filled after objects added later.
    Object* Add(std::int32_t id) { return Contains(id) ? nullptr : &Append(id); }
    const Object* Find(std::int32_t id) const {
        const auto index = IndexOf(id);
        return index ? &At(*index).object : nullptr;
    }
    bool Contains(std::int32_t id) const { return IndexOf(id).has_value(); }
    // The object with that id, added empty when missing.
    Object& operator[](std::int32_t id) {
        if (const auto index = IndexOf(id)) return At(*index).object;
        return Append(id);
    }
    std::size_t size() const { return size_; }

private:
    static constexpr std::size_t BLOCK = 256;

    std::optional<std::uint32_t> IndexOf(std::int32_t id) const { return id == 0 ? zeroIndex_ : index_.Find(id); }
    const Entry& At(std::size_t index) const { return blocks_[index / BLOCK][index % BLOCK]; }
    Entry& At(std::size_t index) { return blocks_[index / BLOCK][index % BLOCK]; }
    Object& Append(std::int32_t id) {
        const auto index = static_cast<std::uint32_t>(size_);
        if (id == 0) zeroIndex_ = index;
        else index_.Insert(id, index);
        if (size_ % BLOCK == 0) blocks_.push_back(std::make_unique<Entry[]>(BLOCK));
        Entry& entry = blocks_.back()[size_ % BLOCK];
        ++size_;
        entry.id = id;
        return entry.object;
    }

    std::vector<std::unique_ptr<Entry[]>> blocks_;
    std::size_t size_ = 0;
    IdTable index_;
    std::optional<std::uint32_t> zeroIndex_;
};

}  // namespace Vantoro::Level::Nrbf
