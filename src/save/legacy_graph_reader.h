#pragma once
// Reads values out of a .NET stream's object graph the way the save record's classes stored
// them: integers of any width, enumerations as objects holding "value__", List`1 as its first
// _size slots of _items, Dictionary`2 as its KeyValuePairs. Mismatches throw std::runtime_error
// naming the place.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "level/nrbf/nrbf_graph.h"

namespace Vantoro::Save {

class LegacyGraphReader {
public:
    using Value = Level::Nrbf::Value;
    using ClassObject = Level::Nrbf::ClassObject;

    explicit LegacyGraphReader(const Level::Nrbf::Graph& graph) : graph_(graph) {}

    static bool IsNull(const Value& value);
    const ClassObject& ClassOf(const Value& value, const std::string& where) const;
    // A member that must be there.
    const Value& MemberOf(const ClassObject& object, const char* name, const std::string& where) const;
    int IntOf(const Value& value, const std::string& where) const;
    float FloatOf(const Value& value, const std::string& where) const;
    bool BoolOf(const Value& value, const std::string& where) const;
    // None for a null list.
    std::optional<std::vector<Value>> ListOf(const Value& value, const std::string& where) const;
    // None for a null dictionary; .NET leaves KeyValuePairs out while a dictionary is empty.
    std::optional<std::vector<std::pair<Value, Value>>> PairsOf(const Value& value, const std::string& where) const;

private:
    const Level::Nrbf::Graph& graph_;
};

}  // namespace Vantoro::Save
