#pragma once
// Reads any object-graph stream of the .NET remoting binary format into a Graph, after the
// checking pass of RecordIndex: the input is untrusted, so lengths are bounded by the bytes left,
// nesting is capped, array slots are budgeted against the input size, unknown records and
// dangling references are errors naming the offset. Reading stops at the MessageEnd record;
// whatever follows is ignored. The level itself is read without a graph (LevelRecordReader).
#include <cstddef>
#include <cstdint>
#include <span>

#include "level/nrbf/nrbf_graph.h"
#include "level/nrbf/read_limits.h"

namespace Vantoro::Level::Nrbf {

class NrbfReader {
public:
    // Throws NrbfError.
    static Graph Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});
};

}  // namespace Vantoro::Level::Nrbf
