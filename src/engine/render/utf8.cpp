/*
 * Converts between UTF-8 and code points, and finds where the last character of a text starts so
 * it can be dropped. Invalid input never stops a conversion: both directions put U+FFFD in its
 * place and carry on.
 */
#include "engine/render/utf8.h"

namespace Vantoro::Engine {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence a lead byte starts, and the bits it carries; 0 for an invalid lead.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // Stray continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up end here.
    return 0;
}

// Smallest code point that needs a sequence of this length; anything lower is overlong. Indexed by
// length, so entry 0 is only a filler.
char32_t MinimumFor(int length) {
    static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    return minimum[length];
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    // Each code point uses at least one byte, so this is enough for any input.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = SequenceLength(lead);
        // Also catches a sequence cut off by the end of the text, before the loop below could read
        // past it.
        if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // The shift leaves just the lead's payload bits. For E2 82 AC the mask is 0x0F, giving
        // 0x02, then 0x82, then 0x20AC.
        char32_t cp = length == 1 ? lead : (lead & (0x7F >> length));
        bool valid = true;
        for (int k = 1; k < length && valid; ++k) {
            const auto byte = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            valid = IsContinuation(byte);
            cp = (cp << 6) | (byte & 0x3F);
        }
        // Overlong forms and surrogates would let two spellings mean one text: refuse them.
        if (!valid || cp < MinimumFor(length) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(REPLACEMENT);
            // Skips one byte, not the whole length, so a good character after a bad lead survives:
            // C3 41 decodes to U+FFFD and then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view codepoints) {
    std::string out;
    for (char32_t cp : codepoints) {
        // Replaced before the length is chosen, so it is written as the three bytes EF BF BD.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Returns the byte length left after removing the last code point. For 61 E2 82 AC it steps back
// from index 3 to the lead at 1 and returns 1.
std::size_t Utf8DropLast(std::string_view utf8) {
    if (utf8.empty()) return 0;
    std::size_t end = utf8.size() - 1;
    // Step back over at most three continuation bytes to the lead byte.
    for (int k = 0; k < 3 && end > 0 && IsContinuation(static_cast<unsigned char>(utf8[end])); ++k) --end;
    return end;
}

}  // namespace Vantoro::Engine
