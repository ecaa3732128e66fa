#pragma once
// Writes a Graph as a stream in the order and with the ids the game's files have always had:
// the root first, then every referenced object in the order it was first referred to (first in,
// first out); texts in place the first time and as references afterwards; nested value objects
// in place with negative ids; a class described in full at its first object and by ClassWithId
// after; a library record just before the first record that needs it; runs of empty array slots
// folded into null-run records.
#include "level/nrbf/byte_writer.h"
#include "level/nrbf/nrbf_graph.h"

namespace Vantoro::Level::Nrbf {

class NrbfWriter {
public:
    // Throws NrbfError when the graph does not fit its own class descriptions.
    static void Write(const Graph& graph, ByteWriter& out);
};

}  // namespace Vantoro::Level::Nrbf
