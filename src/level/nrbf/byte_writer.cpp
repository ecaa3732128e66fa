#include "level/nrbf/byte_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace Vantoro::Level::Nrbf {

namespace {
constexpr std::size_t MINIMUM_CAPACITY = 256;
constexpr std::size_t STRING_CHUNK = 256;

template <typename T>
std::array<std::uint8_t, sizeof(T)> LittleEndian(T value) {
    std::array<std::uint8_t, sizeof(T)> bytes{};
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}
}  // namespace

void ByteWriter::EnsureCapacity(std::size_t needed) {
    if (needed <= capacity_) return;
    capacity_ = std::max({needed, MINIMUM_CAPACITY, capacity_ * 2});
    buffer_.reserve(capacity_);
}

void ByteWriter::Write(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    EnsureCapacity(buffer_.size() + bytes.size());
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> ByteWriter::BackingBuffer() const {
    std::vector<std::uint8_t> backing;
    backing.reserve(capacity_);
    backing.assign(buffer_.begin(), buffer_.end());
    backing.resize(capacity_, 0);
    return backing;
}

std::vector<std::uint8_t> ByteWriter::TakeBackingBuffer() && {
    buffer_.resize(capacity_, 0);
    capacity_ = 0;
    return std::move(buffer_);
}

void ByteWriter::U8(std::uint8_t value) { Write(std::span<const std::uint8_t>(&value, 1)); }

void ByteWriter::U16(std::uint16_t value) { Write(LittleEndian(value)); }

void ByteWriter::U32(std::uint32_t value) { Write(LittleEndian(value)); }

void ByteWriter::U64(std::uint64_t value) { Write(LittleEndian(value)); }

void ByteWriter::F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }

void ByteWriter::F64(double value) { U64(std::bit_cast<std::uint64_t>(value)); }

void ByteWriter::LengthPrefixedString(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        U8(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    U8(static_cast<std::uint8_t>(length));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    for (std::size_t at = 0; at < text.size(); at += STRING_CHUNK) {
        Write(std::span<const std::uint8_t>(bytes + at, std::min(STRING_CHUNK, text.size() - at)));
    }
}

}  // namespace Vantoro::Level::Nrbf
