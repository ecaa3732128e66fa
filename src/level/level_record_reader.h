#pragma once
// Reads the level record straight from a checked stream's bytes. Members are found by name;
// anything that does not have the shape of a level record is a LevelFormatError saying where.
#include "level/level_class.h"
#include "level/nrbf/record_index.h"

namespace Vantoro::Level {

class LevelRecordReader {
public:
    static LevelClass ReadLevel(const Nrbf::RecordIndex& index);
};

}  // namespace Vantoro::Level
