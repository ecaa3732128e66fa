#pragma once
// A level or player file that could not be read from or written to the disk.
#include <stdexcept>
#include <string>

namespace Vantoro::Level {

class LevelFileError : public std::runtime_error {
public:
    explicit LevelFileError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Vantoro::Level
