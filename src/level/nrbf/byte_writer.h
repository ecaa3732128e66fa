#pragma once
// A growable memory stream with the growth rule of the runtime the level files come from: when a
// write does not fit, the capacity becomes the largest of the size needed, 256 bytes and twice
// the present capacity. The whole backing buffer (content plus zero fill) is what the game stores
// as a payload, so the growth rule is part of the file format.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Vantoro::Level::Nrbf {

class ByteWriter {
public:
    ByteWriter() = default;
    ByteWriter(ByteWriter&&) noexcept = default;
    ByteWriter& operator=(ByteWriter&&) noexcept = default;

    // Inline: a payload is written a few bytes at a time, hundreds of thousands of times.
    void Write(std::span<const std::uint8_t> bytes) {
        if (bytes.empty()) return;
        EnsureCapacity(size_ + bytes.size());
        std::memcpy(data_.get() + size_, bytes.data(), bytes.size());
        size_ += bytes.size();
    }
    void U8(std::uint8_t value) { Write(std::span<const std::uint8_t>(&value, 1)); }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void U16(std::uint16_t value) { Little(value); }
    void U32(std::uint32_t value) { Little(value); }
    void U64(std::uint64_t value) { Little(value); }
    void F32(float value);
    void F64(double value);
    // The 7-bit-encoded length, one byte per write, then the text in writes of at most 256 bytes.
    void LengthPrefixedString(std::string_view text);

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    std::span<const std::uint8_t> Content() const { return {data_.get(), size_}; }
    // Content followed by zero bytes up to the capacity.
    std::vector<std::uint8_t> BackingBuffer() const;
    std::vector<std::uint8_t> TakeBackingBuffer() &&;
    // The backing buffer itself, its zero fill written in place; valid until the next write.
    std::span<const std::uint8_t> ZeroFilled();

private:
    void EnsureCapacity(std::size_t needed) {
        if (needed > capacity_) Grow(needed);
    }
    void Grow(std::size_t needed);

    template <typename T>
    void Little(T value) {
        std::uint8_t bytes[sizeof(T)];
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
        Write(bytes);
    }

    // Never zero-filled: every byte up to size_ is written before it is read, and the zero fill
    // up to the runtime's capacity is added once, when the backing buffer is taken.
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace Vantoro::Level::Nrbf
