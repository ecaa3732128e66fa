#pragma once
// The scenery set of a level. Stored as its integer value; files may carry values outside the named ones and those
// are kept as they are.
#include <cstdint>

namespace Vantoro::Level {

enum class LevelLocation : std::int32_t { Desert = 0, Arctic = 1, Forest = 2 };

}  // namespace Vantoro::Level
