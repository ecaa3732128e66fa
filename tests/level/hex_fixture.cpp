/*
 * Turns annotated hex text into the bytes that the level tests feed to the readers or compare with
 * the writer's output. Load reads a whole fixture file and passes its text to Parse, which tests
 * also call with inline strings. Parse scans left to right, skips whitespace and # comments, and
 * appends the bytes of each token to one output vector.
 */
#include "hex_fixture.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Vantoro::Level::Testing {

namespace {

// Puts the lowest byte first whatever the host's byte order: 1 becomes 01 00 00 00.
void AppendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> HexFixture::Parse(const std::string& text) {
    std::vector<std::uint8_t> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (c == '#') {
            at = text.find('\n', at);
            if (at == std::string::npos) break;
        } else if (c == 's' && text.compare(at, 2, "s\"") == 0) {
            // A quoted value runs to the next quote, so it may hold spaces and '#'.
            const std::size_t end = text.find('"', at + 2);
            const std::string value = text.substr(at + 2, end - at - 2);
            // The length prefix carries seven bits per byte, so a single byte reaches only 127.
            // The token s"on" gives 02 6F 6E.
            if (value.size() >= 128) throw std::runtime_error("fixture string too long: " + value);
            out.push_back(static_cast<std::uint8_t>(value.size()));
            out.insert(out.end(), value.begin(), value.end());
            at = end + 1;
        } else {
            std::size_t end = at;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
            const std::string token = text.substr(at, end - at);
            if (token.rfind("i32:", 0) == 0) {
                // The cast wraps negative numbers modulo 2^32, so i32:-1 gives four FF bytes.
                AppendLittleEndian(out, static_cast<std::uint32_t>(std::stol(token.substr(4))));
            } else if (token.rfind("f32:", 0) == 0) {
                // f32:1 has the bits 3F800000 and is written as 00 00 80 3F.
                AppendLittleEndian(out, std::bit_cast<std::uint32_t>(std::stof(token.substr(4))));
            } else if (token.size() == 2) {
                out.push_back(static_cast<std::uint8_t>(std::stoul(token, nullptr, 16)));
            } else {
                throw std::runtime_error("bad fixture token: " + token);
            }
            at = end;
        }
    }
    return out;
}

std::vector<std::uint8_t> HexFixture::Load(const std::string& name) {
    std::ifstream in(std::string(VANTORO_TEST_SOURCE_DIR) + "/fixtures/" + name);
    if (!in) throw std::runtime_error("missing fixture " + name);
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

}  // namespace Vantoro::Level::Testing
