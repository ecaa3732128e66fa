#pragma once
// Writes a level record straight into its payload stream, with no object graph between: the
// same records, ids, class descriptions and order as the general writer gives a level's graph
// (objects in the order first referred to, equal texts written once), into one buffer that grows
// by the runtime's rule.
#include <string_view>

#include "level/level_class.h"
#include "level/nrbf/byte_writer.h"

namespace Vantoro::Level {

class LevelStreamWriter {
public:
    static void Write(const LevelClass& level, std::string_view libraryName, Nrbf::ByteWriter& out);
};

}  // namespace Vantoro::Level
