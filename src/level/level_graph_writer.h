#pragma once
// Turns the player record into the object graph its file stores, with the class descriptions,
// member kinds and container shapes the file has always had (levels are written straight to
// their stream by LevelStreamWriter), and the container sizes both follow.
#include <string_view>

#include "level/nrbf/nrbf_graph.h"
#include "level/player_record.h"

namespace Vantoro::Level {

class LevelGraphWriter {
public:
    static Nrbf::Graph Build(const PlayerRecord& player, std::string_view libraryName);
    // A list's capacity after its elements were added one by one: 0, then 4, doubling.
    static std::size_t ListCapacity(std::size_t count);
    // The bucket count of a settings table with this many entries.
    static std::int32_t HashtableSize(std::size_t count);
};

}  // namespace Vantoro::Level
