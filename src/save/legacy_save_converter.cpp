/*
 * Rebuilds a save record from a .NET object graph, walking from the root through packs, levels and
 * objectives and then the inventory. Each step is handed the path that led to it, so an error
 * names the exact place, such as SaveGameDataVO.packs[0][3].star. Convert lets errors out as
 * exceptions, while Read turns them into an empty result and a message. The finished record holds
 * its own values and needs neither the graph nor the bytes afterwards.
 */
#include "save/legacy_save_converter.h"

#include <stdexcept>

#include "level/nrbf/nrbf_reader.h"

namespace Vantoro::Save {
namespace {

using Level::Nrbf::ClassObject;
using Progression::ShopPartType;

[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
    throw std::runtime_error(where + ": " + problem);
}

}  // namespace

std::optional<SaveGameDataVO> LegacySaveConverter::Read(std::span<const std::uint8_t> bytes, std::string& error) {
    try {
        return Convert(Level::Nrbf::NrbfReader::Read(bytes));
    } catch (const std::exception& e) {
        // Parsing and conversion errors both end here; on success the error text is left as it
        // was.
        error = e.what();
        return std::nullopt;
    }
}

SaveGameDataVO LegacySaveConverter::Convert(const Level::Nrbf::Graph& graph) {
    return Record(LegacyGraphReader(graph), Level::Nrbf::Reference{graph.rootId});
}

SaveGameDataVO LegacySaveConverter::Record(const LegacyGraphReader& in, const Value& root) {
    const std::string where = "SaveGameDataVO";
    const ClassObject& record = in.ClassOf(root, where);
    SaveGameDataVO data;
    // A null pack list stays none here; SaveGame::Validate later supplies an empty one.
    if (auto packs = in.ListOf(in.MemberOf(record, "packs", where), where + ".packs")) {
        data.packs.emplace();
        for (std::size_t i = 0; i < packs->size(); ++i) {
            // An entry's position is its pack number, so a null pack is kept as an empty one;
            // dropping it would shift the packs behind it. Levels and objectives keep their places
            // in the same way.
            data.packs->push_back(Levels(in, (*packs)[i], where + ".packs[" + std::to_string(i) + "]"));
        }
    }
    const Value& challenges = in.MemberOf(record, "challenges", where);
    // Levels turns null into an empty list, so this test is what keeps missing challenges as none.
    if (!LegacyGraphReader::IsNull(challenges)) data.challenges = Levels(in, challenges, where + ".challenges");
    const Value& inventory = in.MemberOf(record, "inventory", where);
    if (!LegacyGraphReader::IsNull(inventory)) data.inventory = Inventory(in, inventory, where + ".inventory");
    return data;
}

// A null list, or a null entry in one, reads as nothing played.
std::vector<SaveLevelDataVO> LegacySaveConverter::Levels(const LegacyGraphReader& in, const Value& value,
                                                         const std::string& where) {
    std::vector<SaveLevelDataVO> levels;
    const auto entries = in.ListOf(value, where);
    if (!entries) return levels;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        levels.push_back(LevelData(in, (*entries)[i], where + "[" + std::to_string(i) + "]"));
    }
    return levels;
}

SaveLevelDataVO LegacySaveConverter::LevelData(const LegacyGraphReader& in, const Value& value,
                                               const std::string& where) {
    SaveLevelDataVO level;
    if (LegacyGraphReader::IsNull(value)) return level;
    const ClassObject& record = in.ClassOf(value, where);
    level.star = in.IntOf(in.MemberOf(record, "star", where), where + ".star");
    level.bestTime = in.FloatOf(in.MemberOf(record, "bestTime", where), where + ".bestTime");
    // With a null list the objectives stay none; SaveGame::ApplyObjectives creates them when the
    // level is next finished.
    if (auto objectives = in.ListOf(in.MemberOf(record, "objectives", where), where + ".objectives")) {
        level.objectives.emplace();
        for (std::size_t i = 0; i < objectives->size(); ++i) {
            level.objectives->push_back(Objective(in, (*objectives)[i], where + ".objectives[" + std::to_string(i) + "]"));
        }
    }
    return level;
}

SaveObjectiveDataVO LegacySaveConverter::Objective(const LegacyGraphReader& in, const Value& value,
                                                   const std::string& where) {
    SaveObjectiveDataVO objective;
    if (LegacyGraphReader::IsNull(value)) return objective;
    const ClassObject& record = in.ClassOf(value, where);
    objective.complete = in.BoolOf(in.MemberOf(record, "complete", where), where + ".complete");
    const int rewardType = in.IntOf(in.MemberOf(record, "rewardType", where), where + ".rewardType");
    // The cast below takes whatever number it is given, so one without a reward type has to be
    // turned away first.
    if (rewardType != 0 && rewardType != 1) Fail(where + ".rewardType", "unknown reward type");
    objective.rewardType = static_cast<Progression::RewardType>(rewardType);
    objective.reward = in.FloatOf(in.MemberOf(record, "reward", where), where + ".reward");
    return objective;
}

// Unlike the level readers this has no case for null: Record calls it only when an inventory is
// there.
SaveInventoryVO LegacySaveConverter::Inventory(const LegacyGraphReader& in, const Value& value,
                                               const std::string& where) {
    const ClassObject& record = in.ClassOf(value, where);
    SaveInventoryVO inventory;
    inventory.cash = in.IntOf(in.MemberOf(record, "cash", where), where + ".cash");
    inventory.gem = in.IntOf(in.MemberOf(record, "gem", where), where + ".gem");
    // The earliest files predate carried-over stars.
    if (const Value* stars = record.Member("legacyStars")) inventory.legacyStars = in.IntOf(*stars, where + ".legacyStars");
    inventory.slots = Slots(in, in.MemberOf(record, "slots", where), where + ".slots");
    inventory.items = UidMap(in, in.MemberOf(record, "items", where), where + ".items");
    inventory.bikeWheels = UidMap(in, in.MemberOf(record, "bikeWheels", where), where + ".bikeWheels");
    return inventory;
}

std::optional<Progression::ShopSlots> LegacySaveConverter::Slots(const LegacyGraphReader& in, const Value& value,
                                                                 const std::string& where) {
    const auto pairs = in.PairsOf(value, where);
    if (!pairs) return std::nullopt;
    Progression::ShopSlots slots;
    for (const auto& [key, uid] : *pairs) {
        const int type = in.IntOf(key, where + " key");
        // Pants is the last part type, with the number 4, so 0 to 4 pass and 5 is an error. A type
        // added after Pants would have to take its place in this test.
        if (type < 0 || type > static_cast<int>(ShopPartType::Pants)) Fail(where, "unknown shop part type");
        slots[static_cast<ShopPartType>(type)] = in.IntOf(uid, where + " value");
    }
    return slots;
}

std::optional<Progression::UidMap> LegacySaveConverter::UidMap(const LegacyGraphReader& in, const Value& value,
                                                              const std::string& where) {
    const auto pairs = in.PairsOf(value, where);
    if (!pairs) return std::nullopt;
    Progression::UidMap map;
    // Assigning through the index operator means that a key which appears twice keeps its last
    // value.
    for (const auto& [key, entry] : *pairs) map[in.IntOf(key, where + " key")] = in.IntOf(entry, where + " value");
    return map;
}

}  // namespace Vantoro::Save
