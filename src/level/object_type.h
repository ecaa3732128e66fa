#pragma once
// How a level object's material behaves. Stored as its integer value; files may carry values outside the named ones and those
// are kept as they are.
#include <cstdint>

namespace Vantoro::Level {

enum class ObjectType : std::int32_t { Standard = 0, Breakable = 1, TimeBreakable = 2, Elastic = 3 };

}  // namespace Vantoro::Level
