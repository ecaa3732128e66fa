#include "engine/util/list_functions.h"

namespace Vantoro::Engine {

std::size_t ListFunctions::RandomIndexBelow(std::size_t bound, std::mt19937& random) {
    const auto range = static_cast<std::uint32_t>(bound);
    // Draws below `threshold` would favour small results; redraw them.
    const std::uint32_t threshold = (0u - range) % range;
    while (true) {
        const std::uint32_t draw = random();
        if (draw >= threshold) return draw % range;
    }
}

}  // namespace Vantoro::Engine
