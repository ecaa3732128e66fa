/*
 * Maps the type a Value currently holds to its primitive code by visiting the variant with one
 * overload per alternative. The writer relies on this to compare a value with its declared kind
 * and to tag values in untyped slots.
 */
#include "level/nrbf/nrbf_value.h"

namespace Vantoro::Level::Nrbf {

PrimitiveType PrimitiveTypeOf(const Value& value) {
    // The wrapper structs keep kinds of equal width apart: a TimeSpan reports TimeSpan although it
    // stores an int64. Keep an exact overload for each alternative, since an arithmetic type
    // without one could convert to another overload and report the wrong kind.
    struct Visitor {
        PrimitiveType operator()(const Null&) const { return PrimitiveType::Null; }
        PrimitiveType operator()(bool) const { return PrimitiveType::Boolean; }
        PrimitiveType operator()(std::uint8_t) const { return PrimitiveType::Byte; }
        PrimitiveType operator()(std::int8_t) const { return PrimitiveType::SByte; }
        PrimitiveType operator()(const Char&) const { return PrimitiveType::Char; }
        PrimitiveType operator()(const Decimal&) const { return PrimitiveType::Decimal; }
        PrimitiveType operator()(double) const { return PrimitiveType::Double; }
        PrimitiveType operator()(std::int16_t) const { return PrimitiveType::Int16; }
        PrimitiveType operator()(std::int32_t) const { return PrimitiveType::Int32; }
        PrimitiveType operator()(std::int64_t) const { return PrimitiveType::Int64; }
        PrimitiveType operator()(float) const { return PrimitiveType::Single; }
        PrimitiveType operator()(const TimeSpan&) const { return PrimitiveType::TimeSpan; }
        PrimitiveType operator()(const DateTime&) const { return PrimitiveType::DateTime; }
        PrimitiveType operator()(std::uint16_t) const { return PrimitiveType::UInt16; }
        PrimitiveType operator()(std::uint32_t) const { return PrimitiveType::UInt32; }
        PrimitiveType operator()(std::uint64_t) const { return PrimitiveType::UInt64; }
        PrimitiveType operator()(const std::string&) const { return PrimitiveType::String; }
        // None never equals a raw kind, so a reference in a primitive member fails the writer's
        // check.
        PrimitiveType operator()(const Reference&) const { return PrimitiveType::None; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace Vantoro::Level::Nrbf
