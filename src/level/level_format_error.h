#pragma once
// A stored level that cannot be turned into a level record: a broken stream, a corrupt
// compressed block, or a graph that is not a level.
#include <stdexcept>
#include <string>

namespace Vantoro::Level {

class LevelFormatError : public std::runtime_error {
public:
    explicit LevelFormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Vantoro::Level
