/*
 * Reads typed values out of a parsed .NET object graph and throws with the place when something
 * does not fit. ClassOf and MemberOf are the steps the others build on: they resolve a value to
 * its object and fetch a member that must exist. Both return references into the graph, which the
 * reader does not own, so the graph has to outlive the reader and those references. Lists and
 * pairs come back as new vectors, whose entries are resolved through the same reader in turn.
 */
#include "save/legacy_graph_reader.h"

#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace Vantoro::Save {
namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
    throw std::runtime_error(where + ": " + problem);
}

}  // namespace

bool LegacyGraphReader::IsNull(const Value& value) { return std::holds_alternative<Level::Nrbf::Null>(value); }

const LegacyGraphReader::ClassObject& LegacyGraphReader::ClassOf(const Value& value, const std::string& where) const {
    const ClassObject* object = graph_.ClassAt(value);
    if (!object) Fail(where, "expected an object");
    return *object;
}

const LegacyGraphReader::Value& LegacyGraphReader::MemberOf(const ClassObject& object, const char* name,
                                                            const std::string& where) const {
    const Value* value = object.Member(name);
    if (!value) Fail(where, std::string("no member '") + name + "' in " + object.layout->name);
    return *value;
}

// Unwraps at most one object, then accepts an integer of whichever width the stream held. What
// "value__" holds must itself be an integer; another object there ends in the error below.
int LegacyGraphReader::IntOf(const Value& value, const std::string& where) const {
    // An enumeration holds its number directly; following a boxed value further would let a
    // hostile file whose "value__" refers back to its own object recurse without end.
    const Value& number = [&]() -> const Value& {
        const ClassObject* boxed = graph_.ClassAt(value);
        return boxed ? MemberOf(*boxed, "value__", where) : value;
    }();
    return std::visit(
        [&](const auto& v) -> int {
            using T = std::decay_t<decltype(v)>;
            // C++ counts bool as an integral type, so it is ruled out by name; otherwise true
            // would read as 1.
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
                // These functions compare by mathematical value, so signed and unsigned numbers
                // are both judged correctly: 3000000000 fails here instead of wrapping to a
                // negative int.
                if (std::cmp_less(v, INT32_MIN) || std::cmp_greater(v, INT32_MAX)) Fail(where, "integer out of range");
                return static_cast<int>(v);
            } else {
                Fail(where, "expected an integer");
            }
        },
        number);
}

float LegacyGraphReader::FloatOf(const Value& value, const std::string& where) const {
    if (const auto* single = std::get_if<float>(&value)) return *single;
    if (const auto* number = std::get_if<double>(&value)) return static_cast<float>(*number);
    Fail(where, "expected a number");
}

bool LegacyGraphReader::BoolOf(const Value& value, const std::string& where) const {
    const auto* flag = std::get_if<bool>(&value);
    if (!flag) Fail(where, "expected a Boolean");
    return *flag;
}

std::optional<std::vector<LegacyGraphReader::Value>> LegacyGraphReader::ListOf(const Value& value,
                                                                             const std::string& where) const {
    if (IsNull(value)) return std::nullopt;
    const ClassObject& list = ClassOf(value, where);
    const int size = IntOf(MemberOf(list, "_size", where), where + "._size");
    const auto* array = graph_.ArrayAt(MemberOf(list, "_items", where));
    if (!array) Fail(where + "._items", "expected an array");
    if (size < 0 || static_cast<std::size_t>(size) > array->elements.size()) {
        Fail(where, "_size " + std::to_string(size) + " does not fit the " + std::to_string(array->Count()) +
                        " slots of _items");
    }
    // A .NET list keeps spare capacity: three entries in a buffer of four slots give _size 3, and
    // only the first three are returned. The check above keeps the end of the range inside the
    // array.
    return std::vector<Value>(array->elements.begin(), array->elements.begin() + size);
}

std::optional<std::vector<std::pair<LegacyGraphReader::Value, LegacyGraphReader::Value>>> LegacyGraphReader::PairsOf(
    const Value& value, const std::string& where) const {
    if (IsNull(value)) return std::nullopt;
    const ClassObject& dictionary = ClassOf(value, where);
    std::vector<std::pair<Value, Value>> pairs;
    const Value* entries = dictionary.Member("KeyValuePairs");
    // An empty result differs from none: SaveGame::Validate sets up the inventory anew when its
    // slots or items are none, but leaves an empty map alone.
    if (!entries || IsNull(*entries)) return pairs;
    const auto* array = graph_.ArrayAt(*entries);
    if (!array) Fail(where + ".KeyValuePairs", "expected an array");
    for (std::size_t i = 0; i < array->elements.size(); ++i) {
        const std::string at = where + ".KeyValuePairs[" + std::to_string(i) + "]";
        const ClassObject& pair = ClassOf(array->elements[i], at);
        pairs.emplace_back(MemberOf(pair, "key", at), MemberOf(pair, "value", at));
    }
    return pairs;
}

}  // namespace Vantoro::Save
