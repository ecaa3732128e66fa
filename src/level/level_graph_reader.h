#pragma once
// Turns a stored object graph back into a level record. Members are found by name; anything
// that does not have the shape of a level record is a LevelFormatError saying where.
#include "level/level_class.h"
#include "level/nrbf/nrbf_graph.h"

namespace Vantoro::Level {

class LevelGraphReader {
public:
    static LevelClass ReadLevel(const Nrbf::Graph& graph);
};

}  // namespace Vantoro::Level
