#include "level/nrbf/id_table.h"

#include <stdexcept>

namespace Vantoro::Level::Nrbf {

namespace {
constexpr std::size_t MINIMUM_PLACES = 16;

// Ids of a stream are mostly consecutive; the multiplier spreads them over the whole table.
std::size_t Spread(std::int32_t id) {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(id) * 2654435761u);
}
}  // namespace

std::size_t IdTable::PlaceOf(std::int32_t id) const {
    const std::size_t mask = places_.size() - 1;
    std::size_t at = Spread(id) & mask;
    while (places_[at].id != 0 && places_[at].id != id) at = (at + 1) & mask;
    return at;
}

void IdTable::Grow(std::size_t minimumPlaces) {
    std::size_t count = MINIMUM_PLACES;
    while (count < minimumPlaces) count *= 2;
    if (count <= places_.size()) return;
    std::vector<Place> old = std::move(places_);
    places_.assign(count, Place{});
    for (const Place& place : old) {
        if (place.id != 0) places_[PlaceOf(place.id)] = place;
    }
}

void IdTable::Reserve(std::size_t count) { Grow(count * 2); }

bool IdTable::Insert(std::int32_t id, std::uint32_t index) {
    if (id == 0) throw std::invalid_argument("object id 0 cannot be a key");
    // At most half full, so a probe stays short.
    if ((size_ + 1) * 2 > places_.size()) Grow((size_ + 1) * 2);
    Place& place = places_[PlaceOf(id)];
    if (place.id == id) return false;
    place = Place{id, index};
    ++size_;
    return true;
}

std::optional<std::uint32_t> IdTable::Find(std::int32_t id) const {
    if (places_.empty() || id == 0) return std::nullopt;
    const Place& place = places_[PlaceOf(id)];
    if (place.id != id) return std::nullopt;
    return place.index;
}

}  // namespace Vantoro::Level::Nrbf
