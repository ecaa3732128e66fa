#include "level/lzf/lzf_block.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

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

// Where the zero fill at the end of the bytes starts. The fill can be half the payload, so it is
// searched a word at a time.
std::size_t ContentSize(const std::uint8_t* bytes, std::size_t size) {
    constexpr std::size_t WORD = sizeof(std::uint64_t);
    std::size_t content = size;
    while (content % WORD != 0 && content > 0 && bytes[content - 1] == 0) --content;
    if (content % WORD != 0) return content;
    for (std::uint64_t word = 0; content >= WORD; content -= WORD) {
        std::memcpy(&word, bytes + content - WORD, WORD);
        if (word != 0) break;
    }
    while (content > 0 && bytes[content - 1] == 0) --content;
    return content;
}

// A payload ends in the zero fill of its memory stream (up to half of it). The pages that hold
// only those zeros are handed back to the system, which gives zero pages again if they are ever
// read, so a large level does not keep them while it is read.
void ReleaseZeroTail(std::uint8_t* bytes, std::size_t size) {
    const std::size_t content = ContentSize(bytes, size);
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(bytes + content) + page - 1) / page * page;
    const auto end = reinterpret_cast<std::uintptr_t>(bytes + size) / page * page;
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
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
    std::vector<std::uint8_t> output(CompressBound(payload.size()));
    output.resize(CompressInto(payload, output));
    return output;
}

std::size_t LzfBlock::CompressInto(std::span<const std::uint8_t> payload, std::span<std::uint8_t> out) {
    if (payload.empty()) throw LzfError("nothing to compress");
    if (payload.size() > LZF_SIZE_LIMIT / 2) throw LzfError("the payload is too large to compress");
    const unsigned int written = lzf_compress(payload.data(), static_cast<unsigned int>(payload.size()), out.data(),
                                              static_cast<unsigned int>(std::min(out.size(), LZF_SIZE_LIMIT)));
    if (written == 0) throw LzfError("the payload did not compress");
    return written;
}

ExpandedBlock LzfBlock::Expand(std::span<const std::uint8_t> block, std::size_t limit) { return Expand(block, limit, ExpandedBlock()); }

ExpandedBlock LzfBlock::Expand(std::span<const std::uint8_t> block, std::size_t limit, ExpandedBlock&& spent) {
    if (block.empty()) throw LzfError("the compressed block is empty");
    if (block.size() > LZF_SIZE_LIMIT) throw LzfError("the compressed block is too large");
    limit = std::min({limit, block.size() * MAX_EXPANSION + 64, LZF_SIZE_LIMIT});
    const std::size_t guess = std::min(limit, block.size() * FIRST_GUESS_EXPANSION + FIRST_GUESS_EXTRA);
    const bool reused = spent.bytes_ && spent.capacity_ >= guess;
    ExpandedBlock output = reused ? std::move(spent) : ExpandedBlock(Uninitialised(guess), 0, guess);
    // A kept buffer is tried whole (within the limit): a block it holds needs no second pass.
    std::size_t room = std::min(output.capacity_, limit);
    std::size_t written = DecompressInto(block, output.bytes_.get(), room);
    if (written == 0 && room == limit) throw LzfError("the compressed block expands to more than " + std::to_string(limit) + " bytes");
    const bool fresh = !reused || written == 0;
    if (written == 0) {
        output = ExpandedBlock(Uninitialised(limit), 0, limit);
        room = limit;
        written = DecompressInto(block, output.bytes_.get(), room);
    }
    if (written == 0) throw LzfError("the compressed block expands to more than " + std::to_string(limit) + " bytes");
    if (fresh) ReleaseZeroTail(output.bytes_.get(), written);
    output.size_ = written;
    return output;
}

std::vector<std::uint8_t> LzfBlock::Decompress(std::span<const std::uint8_t> block) {
    const ExpandedBlock expanded = Expand(block, LZF_SIZE_LIMIT);
    return {expanded.bytes().begin(), expanded.bytes().end()};
}

}  // namespace Vantoro::Level
