#pragma once
// The compressed layer of a level file: a plain LZF block with no header and no length prefix.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vantoro::Level {

class LzfError : public std::runtime_error {
public:
    explicit LzfError(const std::string& message) : std::runtime_error(message) {}
};

class LzfBlock {
public:
    // Compresses into a buffer twice the input's size, doubling it while the output does not fit.
    static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> payload);
    // Decompresses into a buffer twice the block's size, doubling it while the output does not
    // fit. Corrupt blocks (a back reference before the start, a run cut short) throw LzfError.
    static std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> block);
};

}  // namespace Vantoro::Level
