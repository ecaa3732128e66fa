/*
 * Decodes floats, byte runs and texts by moving a single offset forward through bytes the reader
 * does not own. A read checks the room left before it touches memory, and a failed check throws.
 * Texts come back as views into those same bytes, so a view must not outlive them.
 */
#include "level/nrbf/byte_reader.h"

#include <bit>
#include <cstring>

#include "level/nrbf/nrbf_error.h"

namespace Vantoro::Level::Nrbf {

void ByteReader::Truncated(std::size_t count, std::string_view what) const {
    throw NrbfError(offset_, "stream ends while reading " + std::string(what) + " (" + std::to_string(count) +
                                 " bytes needed, " + std::to_string(remaining()) + " left)");
}

float ByteReader::F32(std::string_view what) { return std::bit_cast<float>(U32(what)); }

double ByteReader::F64(std::string_view what) { return std::bit_cast<double>(U64(what)); }

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t count, std::string_view what) {
    Require(count, what);
    auto view = bytes_.subspan(offset_, count);
    offset_ += count;
    return view;
}

std::string_view ByteReader::LengthPrefixedStringView(std::string_view what) {
    const std::size_t start = offset_;
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t part = U8(what);
        // The fifth byte may add only three bits to the 28 already read. The mask also catches its
        // continuation bit, so the loop ends here at the latest. Bytes AC 02 give 0x2C + (2 << 7)
        // = 300.
        if (shift == 28 && (part & 0xF8) != 0) {
            throw NrbfError(start, "length of " + std::string(what) + " does not fit in 31 bits");
        }
        length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
        if ((part & 0x80) == 0) break;
    }
    // Checked ahead of Bytes so that the error points at the length prefix, not at the text after
    // it.
    if (length > remaining()) {
        throw NrbfError(start, "length " + std::to_string(length) + " of " + std::string(what) +
                                   " passes the end of the stream (" + std::to_string(remaining()) +
                                   " bytes left)");
    }
    auto text = Bytes(length, what);
    return std::string_view(reinterpret_cast<const char*>(text.data()), text.size());
}

std::string_view ByteReader::Utf8CharView(std::string_view what) {
    const std::size_t start = offset_;
    const std::uint8_t lead = U8(what);
    std::size_t extra = 0;
    if (lead < 0x80) extra = 0;
    else if ((lead & 0xE0) == 0xC0) extra = 1;
    else if ((lead & 0xF0) == 0xE0) extra = 2;
    else if ((lead & 0xF8) == 0xF0) extra = 3;
    else throw NrbfError(start, "invalid UTF-8 lead byte in " + std::string(what));
    // An ASCII lead leaves extra at 0, so this loop has nothing to check.
    for (std::uint8_t byte : Bytes(extra, what)) {
        if ((byte & 0xC0) != 0x80) throw NrbfError(start, "invalid UTF-8 sequence in " + std::string(what));
    }
    return std::string_view(reinterpret_cast<const char*>(bytes_.data() + start), extra + 1);
}

}  // namespace Vantoro::Level::Nrbf
