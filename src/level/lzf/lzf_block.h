#pragma once
// The compressed layer of a level file: a plain LZF block with no header and no length prefix.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vantoro::Level {

class LzfError : public std::runtime_error {
public:
    explicit LzfError(const std::string& message) : std::runtime_error(message) {}
};

// Decompressed bytes in a buffer that was never zero-filled: the decompressor writes every byte
// that is kept, and pages past the end of the output are never touched. A block no longer needed
// can lend its buffer to the next one.
class ExpandedBlock {
public:
    ExpandedBlock() = default;
    ExpandedBlock(std::unique_ptr<std::uint8_t[]> bytes, std::size_t size, std::size_t capacity)
        : bytes_(std::move(bytes)), size_(size), capacity_(capacity) {}
    std::span<const std::uint8_t> bytes() const { return {bytes_.get(), size_}; }
    std::size_t size() const { return size_; }
    // The bytes the buffer has room for.
    std::size_t capacity() const { return capacity_; }

private:
    friend class LzfBlock;
    std::unique_ptr<std::uint8_t[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

class LzfBlock {
public:
    // No valid block expands to more than this many times its size (one three-byte back
    // reference stands for at most 264 bytes).
    static constexpr std::size_t MAX_EXPANSION = 90;

    // Compresses into a buffer big enough for any input (LZF grows incompressible data by at
    // most one byte in 32), in one pass.
    static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> payload);
    // The room a payload of this size may need compressed.
    static std::size_t CompressBound(std::size_t payloadSize) { return payloadSize + payloadSize / 16 + 64; }
    // Compresses into `out` (at least CompressBound bytes) and returns the block's size.
    static std::size_t CompressInto(std::span<const std::uint8_t> payload, std::span<std::uint8_t> out);
    // Decompresses in one pass into a first guess of the size; a block that does not fit is
    // decompressed once more into a buffer of `limit` bytes, so no work is done more than
    // twice. A block that needs more than `limit` bytes, or is corrupt (a back reference before
    // the start, a run cut short), throws LzfError.
    static ExpandedBlock Expand(std::span<const std::uint8_t> block, std::size_t limit);
    // The same, into the buffer of a spent block when it has room for the first guess. Its pages
    // were written before, so they are kept whole: handing its zero fill back to the system would
    // only have the next block fault the same pages in again.
    static ExpandedBlock Expand(std::span<const std::uint8_t> block, std::size_t limit, ExpandedBlock&& spent);
    // Up to the format's own maximum.
    static std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> block);
};

}  // namespace Vantoro::Level
