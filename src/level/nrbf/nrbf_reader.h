#pragma once
// Reads any object-graph stream of the .NET remoting binary format into a Graph. The input is
// untrusted: lengths are bounded by the bytes left, nesting is capped, array slots are budgeted
// against the input size, unknown records and dangling references are errors naming the offset.
// Reading stops at the MessageEnd record; whatever follows is ignored.
#include <cstddef>
#include <cstdint>
#include <span>

#include "level/nrbf/nrbf_graph.h"

namespace Vantoro::Level::Nrbf {

struct ReadLimits {
    int maxDepth = 64;
    // Array slots the whole stream may declare: null runs make empty slots nearly free to write,
    // so they are budgeted against the input instead of the bytes left.
    std::size_t slotsPerInputByte = 2;
    std::size_t baseSlots = 4096;
    // The bytes the budget is counted against; 0 for the input's own size. A payload that came
    // out of a compressed block is budgeted against the block, since compression makes repeated
    // records nearly free too.
    std::size_t budgetBytes = 0;
};

class NrbfReader {
public:
    // Throws NrbfError.
    static Graph Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});
};

}  // namespace Vantoro::Level::Nrbf
