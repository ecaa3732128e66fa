#include "level/lzf/lzf_block.h"

#include <algorithm>
#include <cerrno>

#include <lzf.h>

namespace Vantoro::Level {

namespace {
// Level payloads expand two to three times; the guess covers that with room to spare, so the
// second pass is for odd blocks only.
constexpr std::size_t FIRST_GUESS_EXPANSION = 4;
constexpr std::size_t FIRST_GUESS_EXTRA = 4096;
// liblzf takes 32-bit sizes.
constexpr std::size_t LZF_SIZE_LIMIT = 0xFFFFFFFFu;

std::unique_ptr<std::uint8_t[]> Uninitialised(std::size_t size) {
    return std::unique_ptr<std::uint8_t[]>(new std::uint8_t[std::max<std::size_t>(size, 1)]);
}

// The bytes written, or 0 when the output did not fit.
std::size_t DecompressInto(std::span<const std::uint8_t> block, std::uint8_t* out, std::size_t capacity) {
    errno = 0;
    const unsigned int written = lzf_decompress(block.data(), static_cast<unsigned int>(block.size()), out,
                                                static_cast<unsigned int>(capacity));
    if (written != 0) return written;
    if (errno != E2BIG) throw LzfError("the compressed block is corrupt");
    return 0;
}
}  // namespace

std::vector<std::uint8_t> LzfBlock::Compress(std::span<const std::uint8_t> payload) {
    if (payload.empty()) throw LzfError("nothing to compress");
    if (payload.size() > LZF_SIZE_LIMIT / 2) throw LzfError("the payload is too large to compress");
    std::vector<std::uint8_t> output(payload.size() + payload.size() / 16 + 64);
    const unsigned int written = lzf_compress(payload.data(), static_cast<unsigned int>(payload.size()), output.data(),
                                              static_cast<unsigned int>(output.size()));
    if (written == 0) throw LzfError("the payload did not compress");
    output.resize(written);
    return output;
}

ExpandedBlock LzfBlock::Expand(std::span<const std::uint8_t> block, std::size_t limit) {
    if (block.empty()) throw LzfError("the compressed block is empty");
    if (block.size() > LZF_SIZE_LIMIT) throw LzfError("the compressed block is too large");
    limit = std::min({limit, block.size() * MAX_EXPANSION + 64, LZF_SIZE_LIMIT});
    const std::size_t guess = std::min(limit, block.size() * FIRST_GUESS_EXPANSION + FIRST_GUESS_EXTRA);
    auto output = Uninitialised(guess);
    if (const std::size_t written = DecompressInto(block, output.get(), guess)) return {std::move(output), written};
    if (guess == limit) throw LzfError("the compressed block expands to more than " + std::to_string(limit) + " bytes");
    output = Uninitialised(limit);
    if (const std::size_t written = DecompressInto(block, output.get(), limit)) return {std::move(output), written};
    throw LzfError("the compressed block expands to more than " + std::to_string(limit) + " bytes");
}

std::vector<std::uint8_t> LzfBlock::Decompress(std::span<const std::uint8_t> block) {
    const ExpandedBlock expanded = Expand(block, LZF_SIZE_LIMIT);
    return {expanded.bytes().begin(), expanded.bytes().end()};
}

}  // namespace Vantoro::Level
