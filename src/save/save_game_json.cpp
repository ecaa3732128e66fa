/*
 * Converts a save record to JSON text and back. Writing builds a tree from one small function per
 * record type and prints it. Reading parses the text into the same kind of tree and walks it with
 * matching readers, each handed the path of the value it is looking at. The first mismatch throws
 * from whatever depth it is found, and the public read function catches it, so a caller gets a
 * whole record or none. Missing keys keep the defaults of the record types; whether the values
 * make sense for the game is not checked here.
 */
#include "save/save_game_json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"

namespace Vantoro::Save {
namespace {

using Progression::RewardType;
using Progression::ShopPartType;
using Progression::ShopSlots;
using Progression::UidMap;

// Single-precision numbers so that times are written as the shortest text that reads back
// to the same float ("12.3", not "12.300000190734863").
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

// --- writing ---

template <typename T, typename Fn>
Json Nullable(const std::optional<T>& value, Fn&& toJson) {
    // An absent value is written as null and an empty list as [], so the two stay distinct after a
    // round trip through ReadNullable.
    return value ? toJson(*value) : Json(nullptr);
}

template <typename T, typename Fn>
Json ArrayOf(const std::vector<T>& list, Fn&& toJson) {
    Json array = Json::array();
    // No ids are written: an element's position is its id, so the order must be kept.
    for (const T& element : list) array.push_back(toJson(element));
    return array;
}

Json ObjectiveToJson(const SaveObjectiveDataVO& objective) {
    Json json = Json::object();
    json["complete"] = objective.complete;
    // The enumeration's numeric values are part of the stored format. ReadRewardType takes only 0
    // and 1 as numbers, so a further reward type needs a change there as well.
    json["rewardType"] = static_cast<int>(objective.rewardType);
    json["reward"] = objective.reward;
    return json;
}

Json LevelToJson(const SaveLevelDataVO& level) {
    Json json = Json::object();
    json["star"] = level.star;
    json["bestTime"] = level.bestTime;
    json["objectives"] = Nullable(level.objectives, [](const auto& list) { return ArrayOf(list, ObjectiveToJson); });
    return json;
}

Json LevelListToJson(const std::vector<SaveLevelDataVO>& list) { return ArrayOf(list, LevelToJson); }

Json SlotsToJson(const ShopSlots& slots) {
    Json json = Json::object();
    // Slots are keyed by name, so renumbering the enumeration does not move stored items to
    // another slot.
    for (const auto& [type, uid] : slots) json[std::string(Progression::ShopPartTypeName(type))] = uid;
    return json;
}

Json UidMapToJson(const UidMap& map) {
    Json json = Json::object();
    // JSON keys have to be text; ReadDecimalKey turns them back into numbers.
    for (const auto& [key, value] : map) json[std::to_string(key)] = value;
    return json;
}

Json InventoryToJson(const SaveInventoryVO& inventory) {
    Json json = Json::object();
    json["cash"] = inventory.cash;
    json["gem"] = inventory.gem;
    json["legacyStars"] = inventory.legacyStars;
    json["slots"] = Nullable(inventory.slots, SlotsToJson);
    json["items"] = Nullable(inventory.items, UidMapToJson);
    json["bikeWheels"] = Nullable(inventory.bikeWheels, UidMapToJson);
    return json;
}

// --- reading: every mismatch names the place it was found ---

[[noreturn]] void Fail(const std::string& where, const char* expected) {
    // The path grows by one step per nested reader, giving messages such as
    // "gamesave.packs[0][2].star: expected an integer".
    throw std::runtime_error(where + ": expected " + expected);
}

// A null pointer means the key is missing; a key stored as null yields a pointer to that null
// value. The pointer refers into the object and is valid only as long as the object is.
const Json* Field(const Json& object, const char* key) {
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Whole numbers written with a fraction part are accepted: 3.0 reads as 3, while 3.5 fails.
int ReadInt(const Json& value, const std::string& where) {
    const bool integral = value.is_number_integer() ||
                          (value.is_number_float() && std::trunc(value.get<float>()) == value.get<float>());
    if (!integral) Fail(where, "an integer");
    // A double holds each 32-bit integer exactly, so the range test is precise. It must precede
    // the cast, which is undefined for a value that does not fit, such as 3000000000.
    const double number = value.get<double>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        Fail(where, "a 32-bit integer");
    }
    return static_cast<int>(number);
}

float ReadFloat(const Json& value, const std::string& where) {
    if (!value.is_number()) Fail(where, "a number");
    return value.get<float>();
}

bool ReadBool(const Json& value, const std::string& where) {
    if (!value.is_boolean()) Fail(where, "true or false");
    return value.get<bool>();
}

const Json& ReadObject(const Json& value, const std::string& where) {
    if (!value.is_object()) Fail(where, "an object");
    return value;
}

// Reads an optional field; a missing key keeps the record's default.
template <typename T, typename Fn>
void ReadField(const Json& object, const char* key, const std::string& where, T& target, Fn&& read) {
    // A null stored under the key still goes to the reader, so it is a mismatch unless that reader
    // accepts null.
    if (const Json* value = Field(object, key)) target = read(*value, where + "." + key);
}

// A number written as null (how a NaN or infinity once got into saves) keeps the default, so one
// damaged value does not cost the rest of the record.
template <typename T, typename Fn>
void ReadNumberField(const Json& object, const char* key, const std::string& where, T& target, Fn&& read) {
    const Json* value = Field(object, key);
    if (value && value->is_null()) {
        // Nothing has been assigned yet, so the logged value is the default that stays in force.
        Engine::Log::Warning("SaveGameJson::Read", "{}.{} is null; read as {}", where, key, target);
        return;
    }
    ReadField(object, key, where, target, read);
}

// T appears only in the return type and cannot be deduced, so callers name it explicitly.
template <typename T, typename Fn>
std::optional<T> ReadNullable(const Json& value, const std::string& where, Fn&& read) {
    if (value.is_null()) return std::nullopt;
    return read(value, where);
}

template <typename T, typename Fn>
std::vector<T> ReadArray(const Json& value, const std::string& where, Fn&& read) {
    if (!value.is_array()) Fail(where, "an array");
    std::vector<T> list;
    // A bad element fails the whole read instead of being skipped, since skipping it would shift
    // the ids of those behind it.
    for (std::size_t i = 0; i < value.size(); ++i) list.push_back(read(value[i], where + "[" + std::to_string(i) + "]"));
    return list;
}

RewardType ReadRewardType(const Json& value, const std::string& where) {
    if (value.is_string()) {
        if (value == "Cash") return RewardType::Cash;
        if (value == "Gem") return RewardType::Gem;
    } else if (value.is_number_integer() && (value == 0 || value == 1)) {
        // The test for 0 or 1 above keeps numbers without an enumerator from reaching this cast.
        return static_cast<RewardType>(value.get<int>());
    }
    // Unknown names end up here too, after falling through the string branch.
    Fail(where, "a reward type");
}

SaveObjectiveDataVO ReadObjective(const Json& value, const std::string& where) {
    SaveObjectiveDataVO objective;
    // A null entry becomes a default objective, which keeps the indexes of the following ones.
    if (value.is_null()) return objective;
    const Json& object = ReadObject(value, where);
    ReadField(object, "complete", where, objective.complete, ReadBool);
    ReadField(object, "rewardType", where, objective.rewardType, ReadRewardType);
    ReadNumberField(object, "reward", where, objective.reward, ReadFloat);
    return objective;
}

// A null entry inside a list reads as a level never played.
SaveLevelDataVO ReadLevel(const Json& value, const std::string& where) {
    SaveLevelDataVO level;
    if (value.is_null()) return level;
    const Json& object = ReadObject(value, where);
    ReadNumberField(object, "star", where, level.star, ReadInt);
    ReadNumberField(object, "bestTime", where, level.bestTime, ReadFloat);
    // A missing key leaves the default, null makes the list absent, and an array is read element
    // by element.
    ReadField(object, "objectives", where, level.objectives, [](const Json& list, const std::string& at) {
        return ReadNullable<std::vector<SaveObjectiveDataVO>>(list, at, [](const Json& l, const std::string& a) {
            return ReadArray<SaveObjectiveDataVO>(l, a, ReadObjective);
        });
    });
    return level;
}

std::vector<SaveLevelDataVO> ReadLevelList(const Json& value, const std::string& where) {
    // A null pack reads as an empty one so that later packs keep their ids. For the challenges,
    // ReadRecord handles null first and treats it as absent.
    if (value.is_null()) return {};
    return ReadArray<SaveLevelDataVO>(value, where, ReadLevel);
}

int ReadDecimalKey(const std::string& key, const std::string& where) {
    int number = 0;
    // from_chars skips no spaces and reports overflow as an error. Comparing the end pointer also
    // rejects trailing text: "12" passes, "12x" and an empty key do not.
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    if (error != std::errc{} || end != key.data() + key.size()) Fail(where, "decimal uids as keys");
    return number;
}

ShopPartType ReadSlotKey(const std::string& key, const std::string& where) {
    // Names are tried first; a decimal key is then accepted as the enumeration's value. The upper
    // bound takes Pants as the highest slot, so it has to follow if a higher one is added.
    if (auto type = Progression::ShopPartTypeFromName(key)) return *type;
    const int number = ReadDecimalKey(key, where);
    if (number < 0 || number > static_cast<int>(ShopPartType::Pants)) Fail(where, "shop part names as keys");
    return static_cast<ShopPartType>(number);
}

template <typename Key, typename ReadKey>
std::map<Key, int> ReadMap(const Json& value, const std::string& where, ReadKey&& readKey) {
    std::map<Key, int> map;
    for (const auto& [key, entry] : ReadObject(value, where).items()) {
        // Different texts can give the same key, such as "7" and "07"; the later entry then wins.
        // A null entry is a mismatch here, as there is no default to fall back on.
        map[readKey(key, where)] = ReadInt(entry, where + "." + key);
    }
    return map;
}

std::optional<ShopSlots> ReadSlots(const Json& value, const std::string& where) {
    return ReadNullable<ShopSlots>(value, where, [](const Json& v, const std::string& w) {
        return ReadMap<ShopPartType>(v, w, ReadSlotKey);
    });
}

std::optional<UidMap> ReadUidMap(const Json& value, const std::string& where) {
    return ReadNullable<UidMap>(value, where, [](const Json& v, const std::string& w) {
        return ReadMap<int>(v, w, ReadDecimalKey);
    });
}

SaveInventoryVO ReadInventory(const Json& value, const std::string& where) {
    SaveInventoryVO inventory;
    // Null does not get this far from ReadRecord, which turns it into an absent inventory, so
    // anything but an object is an error.
    const Json& object = ReadObject(value, where);
    ReadNumberField(object, "cash", where, inventory.cash, ReadInt);
    ReadNumberField(object, "gem", where, inventory.gem, ReadInt);
    ReadNumberField(object, "legacyStars", where, inventory.legacyStars, ReadInt);
    ReadField(object, "slots", where, inventory.slots, ReadSlots);
    ReadField(object, "items", where, inventory.items, ReadUidMap);
    ReadField(object, "bikeWheels", where, inventory.bikeWheels, ReadUidMap);
    return inventory;
}

SaveGameDataVO ReadRecord(const Json& value) {
    // All three parts start absent, unlike in NewRecord. The text "{}" therefore reads
    // successfully as a record with no packs, challenges or inventory, and filling them in is left
    // to later validation.
    SaveGameDataVO data;
    const std::string where = "gamesave";
    const Json& object = ReadObject(value, where);
    ReadField(object, "packs", where, data.packs, [](const Json& v, const std::string& w) {
        return ReadNullable<std::vector<SaveGameDataVO::Pack>>(v, w, [](const Json& l, const std::string& a) {
            return ReadArray<SaveGameDataVO::Pack>(l, a, ReadLevelList);
        });
    });
    ReadField(object, "challenges", where, data.challenges, [](const Json& v, const std::string& w) {
        return ReadNullable<std::vector<SaveLevelDataVO>>(v, w, ReadLevelList);
    });
    ReadField(object, "inventory", where, data.inventory, [](const Json& v, const std::string& w) {
        return ReadNullable<SaveInventoryVO>(v, w, ReadInventory);
    });
    return data;
}

}  // namespace

std::string SaveGameJson::Write(const SaveGameDataVO& data) {
    Json json = Json::object();
    json["packs"] = Nullable(data.packs, [](const auto& packs) { return ArrayOf(packs, LevelListToJson); });
    json["challenges"] = Nullable(data.challenges, LevelListToJson);
    json["inventory"] = Nullable(data.inventory, InventoryToJson);
    // JSON has no form for NaN or infinity, so dump prints them as null, the case ReadNumberField
    // tolerates.
    return json.dump(2);
}

std::optional<SaveGameDataVO> SaveGameJson::Read(std::string_view text, std::string& error) {
    try {
        // Syntax errors from parse and shape errors from Fail both derive from std::exception and
        // meet in the handler below. The record is returned only once complete, so no half-read
        // data escapes.
        return ReadRecord(Json::parse(text));
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace Vantoro::Save
