#pragma once
// The depth layer a level object sits in. Stored as its integer value; files may carry values outside the named ones and those
// are kept as they are.
#include <cstdint>

namespace Vantoro::Level {

enum class LevelObjectLayer : std::int32_t { Back = 0, Mid = 1, Front = 2 };

}  // namespace Vantoro::Level
