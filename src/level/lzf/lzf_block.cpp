#include "level/lzf/lzf_block.h"

#include <cerrno>

#include <lzf.h>

namespace Vantoro::Level {

namespace {
// One LZF back reference of three bytes expands to at most 264 bytes, so no valid block
// decompresses to more than this many times its size; a bigger buffer is never needed.
constexpr std::size_t MAX_EXPANSION = 90;
}  // namespace

std::vector<std::uint8_t> LzfBlock::Compress(std::span<const std::uint8_t> payload) {
    if (payload.empty()) throw LzfError("nothing to compress");
    std::vector<std::uint8_t> output(payload.size() * 2);
    for (;;) {
        const unsigned int written = lzf_compress(payload.data(), static_cast<unsigned int>(payload.size()),
                                                  output.data(), static_cast<unsigned int>(output.size()));
        if (written != 0) {
            output.resize(written);
            return output;
        }
        output.resize(output.size() * 2);
    }
}

std::vector<std::uint8_t> LzfBlock::Decompress(std::span<const std::uint8_t> block) {
    if (block.empty()) throw LzfError("the compressed block is empty");
    const std::size_t limit = block.size() * MAX_EXPANSION + 64;
    std::vector<std::uint8_t> output(block.size() * 2);
    for (;;) {
        errno = 0;
        const unsigned int written = lzf_decompress(block.data(), static_cast<unsigned int>(block.size()),
                                                    output.data(), static_cast<unsigned int>(output.size()));
        if (written != 0) {
            output.resize(written);
            return output;
        }
        if (errno != E2BIG) throw LzfError("the compressed block is corrupt");
        if (output.size() >= limit) throw LzfError("the compressed block expands beyond what LZF can encode");
        output.resize(output.size() * 2);
    }
}

}  // namespace Vantoro::Level
