#pragma once
// The full-fidelity JSON of a level record: the text form plus every settings table, each value
// with its type ({"key": ..., "type": "Single", "value": ...}). What "dump" prints and "pack"
// reads, and the form the shipped levels are authored in.
#include <nlohmann/json.hpp>

#include "level/level_class.h"

namespace Vantoro::Level {

class LevelDumpJson {
public:
    static nlohmann::json ToJson(const LevelClass& level);
    // Throws LevelFormatError naming the offending field.
    static LevelClass FromJson(const nlohmann::json& document);
};

}  // namespace Vantoro::Level
