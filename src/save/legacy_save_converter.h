#pragma once
// Turns the earlier version's "gamesave.bin" into today's record. That file is a plain .NET
// binary stream whose root is the save record, with its lists and dictionaries in the layout
// the .NET collections serialise themselves in.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "level/nrbf/nrbf_graph.h"
#include "save/legacy_graph_reader.h"
#include "save/save_game_data_vo.h"

namespace Vantoro::Save {

class LegacySaveConverter {
public:
    // None when the bytes are not such a stream or the graph is not a save record; `error` says why.
    static std::optional<SaveGameDataVO> Read(std::span<const std::uint8_t> bytes, std::string& error);
    // Throws std::runtime_error naming what does not fit.
    static SaveGameDataVO Convert(const Level::Nrbf::Graph& graph);

private:
    using Value = Level::Nrbf::Value;

    static SaveGameDataVO Record(const LegacyGraphReader& in, const Value& root);
    static std::vector<SaveLevelDataVO> Levels(const LegacyGraphReader& in, const Value& value, const std::string& where);
    static SaveLevelDataVO LevelData(const LegacyGraphReader& in, const Value& value, const std::string& where);
    static SaveObjectiveDataVO Objective(const LegacyGraphReader& in, const Value& value, const std::string& where);
    static SaveInventoryVO Inventory(const LegacyGraphReader& in, const Value& value, const std::string& where);
    static std::optional<Progression::ShopSlots> Slots(const LegacyGraphReader& in, const Value& value,
                                                       const std::string& where);
    static std::optional<Progression::UidMap> UidMap(const LegacyGraphReader& in, const Value& value,
                                                     const std::string& where);
};

}  // namespace Vantoro::Save
