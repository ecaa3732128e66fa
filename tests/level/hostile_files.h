#pragma once
// Level files made to hit a cost of the reader: each is small on disk and would cost far more
// time or memory than its size if the reader's bounds did not hold.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vantoro::Level::Testing {

class HostileFiles {
public:
    // One object whose settings table holds `keys` distinct keys (a real table, it loads).
    static std::vector<std::uint8_t> ManyKeyTable(int keys);
    // An array of `arrays` object arrays, each declaring 100,000 slots filled by one null run.
    static std::vector<std::uint8_t> NullRunAmplifier(int arrays);
    // A class of `members` one-byte members and `objects` further objects of it.
    static std::vector<std::uint8_t> MemberCountAmplifier(int members, int objects);
    // `count` empty texts, each its own object at the top level of the stream.
    static std::vector<std::uint8_t> ObjectFlood(int count);
    // A block of `zeros` zero bytes: LZF's best ratio.
    static std::vector<std::uint8_t> LzfBomb(std::size_t zeros);
};

}  // namespace Vantoro::Level::Testing
