/*
 * Builds the stream in one buffer that grows by copying, with writes appended at size_. How the
 * bytes are split into writes decides the final capacity, and the capacity decides how much zero
 * fill follows the content. Merging or splitting writes therefore changes the stored payload.
 */
#include "level/nrbf/byte_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Vantoro::Level::Nrbf {

namespace {
constexpr std::size_t MINIMUM_CAPACITY = 256;
constexpr std::size_t STRING_CHUNK = 256;
}  // namespace

void ByteWriter::Grow(std::size_t needed) {
    capacity_ = std::max({needed, MINIMUM_CAPACITY, capacity_ * 2});
    auto grown = std::unique_ptr<std::uint8_t[]>(new std::uint8_t[capacity_]);
    if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
}

std::vector<std::uint8_t> ByteWriter::BackingBuffer() const {
    std::vector<std::uint8_t> backing;
    // Reserving the full capacity first lets the copy and the zero fill share one allocation.
    backing.reserve(capacity_);
    backing.assign(data_.get(), data_.get() + size_);
    backing.resize(capacity_, 0);
    return backing;
}

std::vector<std::uint8_t> ByteWriter::TakeBackingBuffer() && {
    std::vector<std::uint8_t> backing = BackingBuffer();
    data_.reset();
    size_ = 0;
    capacity_ = 0;
    return backing;
}

std::span<const std::uint8_t> ByteWriter::ZeroFilled() {
    if (capacity_ > size_) std::memset(data_.get() + size_, 0, capacity_ - size_);
    return {data_.get(), capacity_};
}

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
    // The chunks steer the growth. In an empty writer a 600-byte text takes a 2-byte prefix
    // (capacity 256), then chunks needing 258 and 514 bytes raise it to 512 and 1024; a single
    // write would stop at 602.
    for (std::size_t at = 0; at < text.size(); at += STRING_CHUNK) {
        Write(std::span<const std::uint8_t>(bytes + at, std::min(STRING_CHUNK, text.size() - at)));
    }
}

}  // namespace Vantoro::Level::Nrbf
