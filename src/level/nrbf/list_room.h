#pragma once
// Lists emptied for reuse keep the memory they grew into, unless that is more than a reader
// should hold on to between streams.
#include <cstddef>

namespace Vantoro::Level::Nrbf {

template <typename List>
std::size_t RoomBytesOf(const List& list) {
    return list.capacity() * sizeof(typename List::value_type);
}

// Empties a list, letting go of its room when that is over `keepBytes`.
template <typename List>
void EmptyKeepingRoom(List& list, std::size_t keepBytes) {
    if (RoomBytesOf(list) > keepBytes) List().swap(list);
    else list.clear();
}

}  // namespace Vantoro::Level::Nrbf
