#pragma once
// Bounds-checked little-endian reading of untrusted bytes. Every read that would pass the end
// throws an NrbfError naming the offset and what was being read.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace Vantoro::Level::Nrbf {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return offset_; }
    // Moves to an offset within the bytes (a place found earlier).
    void Seek(std::size_t offset) {
        Require(offset > offset_ ? offset - offset_ : 0, "a place");
        offset_ = offset;
    }
    std::size_t remaining() const { return bytes_.size() - offset_; }
    bool AtEnd() const { return offset_ == bytes_.size(); }

    // The fixed-size reads are inline: a level payload is mostly these, one to a few bytes each.
    std::uint8_t U8(std::string_view what) {
        Require(1, what);
        return bytes_[offset_++];
    }
    std::int8_t I8(std::string_view what) { return static_cast<std::int8_t>(U8(what)); }
    std::uint16_t U16(std::string_view what) { return Little<std::uint16_t>(what); }
    std::int16_t I16(std::string_view what) { return static_cast<std::int16_t>(U16(what)); }
    std::uint32_t U32(std::string_view what) { return Little<std::uint32_t>(what); }
    std::int32_t I32(std::string_view what) { return static_cast<std::int32_t>(U32(what)); }
    std::uint64_t U64(std::string_view what) { return Little<std::uint64_t>(what); }
    std::int64_t I64(std::string_view what) { return static_cast<std::int64_t>(U64(what)); }
    float F32(std::string_view what);
    double F64(std::string_view what);
    std::span<const std::uint8_t> Bytes(std::size_t count, std::string_view what);
    // A text with its 7-bit-encoded length prefix (one to five bytes).
    std::string LengthPrefixedString(std::string_view what) { return std::string(LengthPrefixedStringView(what)); }
    // The same text as a view into the bytes.
    std::string_view LengthPrefixedStringView(std::string_view what);
    // One UTF-8 encoded character; the lead byte tells its length.
    std::string Utf8Char(std::string_view what) { return std::string(Utf8CharView(what)); }
    std::string_view Utf8CharView(std::string_view what);

private:
    void Require(std::size_t count, std::string_view what) const {
        if (count > remaining()) Truncated(count, what);
    }
    [[noreturn]] void Truncated(std::size_t count, std::string_view what) const;

    template <typename T>
    T Little(std::string_view what) {
        Require(sizeof(T), what);
        T value = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&value, bytes_.data() + offset_, sizeof(T));
        } else {
            for (std::size_t i = sizeof(T); i-- > 0;) value = static_cast<T>((value << 8) | bytes_[offset_ + i]);
        }
        offset_ += sizeof(T);
        return value;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace Vantoro::Level::Nrbf
