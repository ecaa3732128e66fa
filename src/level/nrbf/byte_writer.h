#pragma once
// A growable memory stream with the growth rule of the runtime the level files come from: when a
// write does not fit, the capacity becomes the largest of the size needed, 256 bytes and twice
// the present capacity. The whole backing buffer (content plus zero fill) is what the game stores
// as a payload, so the growth rule is part of the file format.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Vantoro::Level::Nrbf {

class ByteWriter {
public:
    void Write(std::span<const std::uint8_t> bytes);
    void U8(std::uint8_t value);
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void U64(std::uint64_t value);
    void F32(float value);
    void F64(double value);
    // The 7-bit-encoded length, one byte per write, then the text in writes of at most 256 bytes.
    void LengthPrefixedString(std::string_view text);

    std::size_t size() const { return buffer_.size(); }
    std::size_t capacity() const { return capacity_; }
    std::span<const std::uint8_t> Content() const { return buffer_; }
    // Content followed by zero bytes up to the capacity.
    std::vector<std::uint8_t> BackingBuffer() const;
    std::vector<std::uint8_t> TakeBackingBuffer() &&;

private:
    void EnsureCapacity(std::size_t needed);

    // Holds the content only; the runtime's capacity is tracked apart and the zero fill added
    // when the backing buffer is taken, so growing never zero-fills what is written next.
    std::vector<std::uint8_t> buffer_;
    std::size_t capacity_ = 0;
};

}  // namespace Vantoro::Level::Nrbf
