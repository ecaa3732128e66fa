#pragma once
// Object ids to small indices. Reading a stream looks ids up hundreds of thousands of times, and
// a node per id (as an ordered map has) costs an allocation each, so ids live in flat arrays:
// writers hand ids out in order (positive for objects, negative for values written in place), so
// ids near zero index two direct arrays, and neighbouring ids share cache lines. Any other id goes
// to an open-addressing table whose places are scattered by a multiplier drawn at random, so no
// file can choose ids that collide. The direct arrays grow only up to a fixed multiple of the
// number of ids held, so sparse ids cannot make them large.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Vantoro::Level::Nrbf {

class IdTable {
public:
    // False (and nothing changed) when the id is already present. Id 0 is not a key.
    // Inline for a writer's next object id, which falls in the room the direct array has.
    bool Insert(std::int32_t id, std::uint32_t index) {
        if (id > 0 && static_cast<std::size_t>(id) <= positive_.size() && !MayBeHashed(id)) {
            std::uint32_t& slot = positive_[id - 1];
            if (slot != 0) return false;
            slot = index + 1;
            ++size_;
            return true;
        }
        return InsertAnywhere(id, index);
    }
    static constexpr std::uint32_t ABSENT = UINT32_MAX;
    // The index of an id, or ABSENT. Inline: the reader and the level mapper ask this for almost
    // every value, so it returns a plain number (an optional index, built in memory and read back
    // whole, stalls the load that follows).
    std::uint32_t IndexOf(std::int32_t id) const {
        if (id > 0 && static_cast<std::size_t>(id) <= positive_.size() && positive_[id - 1] != 0) return positive_[id - 1] - 1;
        // In-place values of a level (the enumerations) carry negative ids.
        if (id < 0 && id != INT32_MIN && static_cast<std::size_t>(-id) <= negative_.size() && negative_[-id - 1] != 0) {
            return negative_[-id - 1] - 1;
        }
        // Most misses are references to objects still to come, with nothing hashed, or nothing
        // hashed near them.
        if (!MayBeHashed(id)) return ABSENT;
        return Hashed(id);
    }
    std::optional<std::uint32_t> Find(std::int32_t id) const {
        const std::uint32_t index = IndexOf(id);
        return index == ABSENT ? std::nullopt : std::optional(index);
    }
    bool Contains(std::int32_t id) const { return Find(id).has_value(); }
    // Room for ids up to this count in the direct arrays, so they grow without being copied
    // (room that is never filled costs address space, not memory).
    void Reserve(std::size_t ids) {
        positive_.reserve(ids);
        negative_.reserve(ids);
    }
    std::size_t size() const { return size_; }
    // Forgets every id, keeping the room of each array that holds at most `keepBytes`. The next
    // table drawn on it scatters its hashed ids anew.
    void Empty(std::size_t keepBytes);
    std::size_t RoomBytes() const;
    // Moves ids hashed while the direct arrays were still short into the room the arrays have
    // since grown over, so once every id is in, a writer's ids are all found directly.
    void Settle();

private:
    struct Place {
        std::int32_t id = 0;
        std::uint32_t index = 0;
    };

    bool InsertAnywhere(std::int32_t id, std::uint32_t index);
    // The direct array slot of an id, or null when the id is outside the direct range.
    std::uint32_t* DirectSlot(std::int32_t id, bool growing);
    std::size_t PlaceOf(std::int32_t id) const;
    std::size_t HashedOfSign(std::int32_t id) const { return id > 0 ? hashedPositive_ : hashed_ - hashedPositive_; }
    bool MayBeHashed(std::int32_t id) const { return HashedOfSign(id) != 0 && id != 0 && id >= lowestHashed_ && id <= highestHashed_; }
    std::uint32_t Hashed(std::int32_t id) const;
    void Rehash(std::size_t places);

    std::vector<std::uint32_t> positive_;  // index + 1 of id (slot + 1), 0 when absent
    std::vector<std::uint32_t> negative_;  // index + 1 of id -(slot + 1)
    std::vector<Place> places_;
    std::size_t hashed_ = 0;
    std::size_t hashedPositive_ = 0;  // a level's in-place values are hashed, its objects rarely
    std::int32_t lowestHashed_ = INT32_MAX;
    std::int32_t highestHashed_ = INT32_MIN;
    std::size_t size_ = 0;
    std::uint64_t scatter_ = 0;
};

}  // namespace Vantoro::Level::Nrbf
