#include "level/nrbf/id_table.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "level/nrbf/list_room.h"

namespace Vantoro::Level::Nrbf {

namespace {
constexpr std::size_t MINIMUM_PLACES = 16;
// The direct arrays cover ids up to this many times the ids held (plus a start), so their
// memory stays proportional to the ids held whatever ids a file chooses.
constexpr std::size_t DIRECT_SPREAD = 4;
constexpr std::size_t DIRECT_START = 4096;

std::uint64_t RandomOddMultiplier() {
    std::random_device device;
    return ((static_cast<std::uint64_t>(device()) << 32) | device()) | 1u;
}
}  // namespace

// Ids 1, 2, … and -1, -2, … each count from slot 0 of their own array.
std::size_t SlotOf(std::int32_t id) {
    return id > 0 ? static_cast<std::size_t>(id) - 1 : static_cast<std::size_t>(-static_cast<std::int64_t>(id)) - 1;
}

std::uint32_t* IdTable::DirectSlot(std::int32_t id, bool growing) {
    std::vector<std::uint32_t>& slots = id > 0 ? positive_ : negative_;
    const std::size_t slot = SlotOf(id);
    const std::size_t reach = DIRECT_START + DIRECT_SPREAD * size_;
    if (slot >= slots.size() && growing && slot < reach) {
        // Within room reserved beforehand the array grows in small steps, so it never holds
        // much more than the ids it covers; beyond it, it doubles.
        const std::size_t step = slot < slots.capacity() ? slot + 1 + DIRECT_START : std::max(slot + 1, slots.size() * 2);
        slots.resize(std::min({reach, step, std::max(slots.capacity(), slot + 1)}), 0);
    }
    return slot < slots.size() ? &slots[slot] : nullptr;
}

std::size_t IdTable::PlaceOf(std::int32_t id) const {
    const std::size_t mask = places_.size() - 1;
    std::size_t at = static_cast<std::size_t>((static_cast<std::uint32_t>(id) * scatter_) >> 32) & mask;
    while (places_[at].id != 0 && places_[at].id != id) at = (at + 1) & mask;
    return at;
}

void IdTable::Rehash(std::size_t places) {
    if (scatter_ == 0) scatter_ = RandomOddMultiplier();
    std::vector<Place> old = std::move(places_);
    places_.assign(places, Place{});
    for (const Place& place : old) {
        if (place.id != 0) places_[PlaceOf(place.id)] = place;
    }
}

bool IdTable::InsertAnywhere(std::int32_t id, std::uint32_t index) {
    if (id == 0) throw std::invalid_argument("object id 0 cannot be a key");
    if (std::uint32_t* slot = DirectSlot(id, true)) {
        // The range may have grown over an id that was hashed before.
        if (*slot != 0 || (MayBeHashed(id) && Hashed(id) != ABSENT)) return false;
        *slot = index + 1;
        ++size_;
        return true;
    }
    // At most half full, so a probe stays short.
    if ((hashed_ + 1) * 2 > places_.size()) {
        std::size_t places = std::max(MINIMUM_PLACES, places_.size());
        while (places < (hashed_ + 1) * 2) places *= 2;
        Rehash(places);
    }
    Place& place = places_[PlaceOf(id)];
    if (place.id == id) return false;
    place = Place{id, index};
    lowestHashed_ = std::min(lowestHashed_, id);
    highestHashed_ = std::max(highestHashed_, id);
    ++hashed_;
    if (id > 0) ++hashedPositive_;
    ++size_;
    return true;
}

void IdTable::Settle() {
    std::vector<Place> left;
    for (const Place& place : places_) {
        if (place.id == 0) continue;
        std::uint32_t* slot = DirectSlot(place.id, false);
        if (slot) *slot = place.index + 1;
        else left.push_back(place);
    }
    places_.clear();
    hashed_ = 0;
    hashedPositive_ = 0;
    lowestHashed_ = INT32_MAX;
    highestHashed_ = INT32_MIN;
    size_ -= left.size();
    for (const Place& place : left) Insert(place.id, place.index);
}

void IdTable::Empty(std::size_t keepBytes) {
    EmptyKeepingRoom(positive_, keepBytes);
    EmptyKeepingRoom(negative_, keepBytes);
    EmptyKeepingRoom(places_, keepBytes);
    hashed_ = 0;
    hashedPositive_ = 0;
    lowestHashed_ = INT32_MAX;
    highestHashed_ = INT32_MIN;
    size_ = 0;
    scatter_ = 0;
}

std::size_t IdTable::RoomBytes() const {
    return RoomBytesOf(positive_) + RoomBytesOf(negative_) + RoomBytesOf(places_);
}

std::uint32_t IdTable::Hashed(std::int32_t id) const {
    if (hashed_ == 0) return ABSENT;
    const Place& place = places_[PlaceOf(id)];
    return place.id == id ? place.index : ABSENT;
}

}  // namespace Vantoro::Level::Nrbf
