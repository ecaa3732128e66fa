#pragma once
// Object ids to small indices, in one open-addressing array: reading a stream looks ids up
// hundreds of thousands of times, and a node per id (as an ordered map has) costs an allocation
// each. Any 32-bit id is a key except 0, which the format never uses for an object and which
// marks an empty place here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Vantoro::Level::Nrbf {

class IdTable {
public:
    // False (and nothing changed) when the id is already present.
    bool Insert(std::int32_t id, std::uint32_t index);
    std::optional<std::uint32_t> Find(std::int32_t id) const;
    bool Contains(std::int32_t id) const { return Find(id).has_value(); }
    std::size_t size() const { return size_; }
    void Reserve(std::size_t count);

private:
    struct Place {
        std::int32_t id = 0;
        std::uint32_t index = 0;
    };

    std::size_t PlaceOf(std::int32_t id) const;
    void Grow(std::size_t minimumPlaces);

    std::vector<Place> places_;
    std::size_t size_ = 0;
};

}  // namespace Vantoro::Level::Nrbf
