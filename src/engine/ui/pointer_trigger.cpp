/*
 * Maps each event kind to its own callback slot.
 */
#include "engine/ui/pointer_trigger.h"

#include <bit>

namespace Vantoro::Engine {

// The kind's bit position is its slot: Down, 1 << 2, gives 2.
std::size_t PointerTrigger::IndexOf(PointerEvent kind) {
    return static_cast<std::size_t>(std::countr_zero(static_cast<std::uint32_t>(kind)));
}

UiEvent<PointerEventData&>& PointerTrigger::On(PointerEvent kind) {
    kinds_ |= static_cast<std::uint32_t>(kind);
    return events_[IndexOf(kind)];
}

}  // namespace Vantoro::Engine
