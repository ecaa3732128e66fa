#pragma once
// One value of a stream's object graph: a primitive with its exact stored kind, a text, an empty
// slot, or a reference to an object of the graph by its object id.
#include <cstdint>
#include <string>
#include <variant>

#include "level/nrbf/nrbf_enums.h"

namespace Vantoro::Level::Nrbf {

struct Null {
    bool operator==(const Null&) const = default;
};
// A character, kept as its UTF-8 bytes.
struct Char {
    std::string utf8;
    bool operator==(const Char&) const = default;
};
// A decimal number, kept as the text the stream carries.
struct Decimal {
    std::string text;
    bool operator==(const Decimal&) const = default;
};
struct TimeSpan {
    std::int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};
// Ticks in the low 62 bits, the kind of time in the top two, as stored.
struct DateTime {
    std::uint64_t raw = 0;
    bool operator==(const DateTime&) const = default;
};
struct Reference {
    std::int32_t id = 0;
    bool operator==(const Reference&) const = default;
};

using Value = std::variant<Null, bool, std::uint8_t, std::int8_t, Char, Decimal, double, std::int16_t,
                           std::int32_t, std::int64_t, float, TimeSpan, DateTime, std::uint16_t,
                           std::uint32_t, std::uint64_t, std::string, Reference>;

// The stored primitive kind of a value; String for texts, Null for empty slots and None for
// references.
PrimitiveType PrimitiveTypeOf(const Value& value);

}  // namespace Vantoro::Level::Nrbf
