/*
 * Hands out slot-and-generation handles and reuses freed slots, last freed first, so the table
 * grows only when no freed slot is waiting.
 */
#include "engine/scene/object.h"

namespace Vantoro::Engine {

HandleTable& HandleTable::Global() {
    static HandleTable table;
    return table;
}

Handle HandleTable::Register(Object* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    Slot& s = slots_[index];
    s.object = object;
    return Handle{index, s.generation};
}

void HandleTable::Release(Handle handle) {
    if (handle.index == 0 || handle.index >= slots_.size()) return;
    Slot& s = slots_[handle.index];
    if (s.generation != handle.generation) return;
    s.object = nullptr;
    // Once slot 5 is released at generation 0, its old handles stop resolving, and the next object
    // there gets generation 1.
    ++s.generation;
    free_.push_back(handle.index);
}

}  // namespace Vantoro::Engine
