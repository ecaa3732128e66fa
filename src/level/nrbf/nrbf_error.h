#pragma once
// A stream that cannot be read or written. Reading errors name the byte offset where the
// stream stopped making sense, so a broken file can be looked at with a hex viewer.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace Vantoro::Level::Nrbf {

class NrbfError : public std::runtime_error {
public:
    explicit NrbfError(const std::string& message) : std::runtime_error(message) {}
    NrbfError(std::size_t offset, const std::string& message)
        : std::runtime_error("at offset " + std::to_string(offset) + ": " + message) {}
};

}  // namespace Vantoro::Level::Nrbf
