/*
 * Names the codes that decide how the bytes after them are laid out, and tells which primitive
 * kinds have a raw form, how wide it is and what it is called. The writer casts these enumerators
 * straight to bytes, so their numbers are part of the format and an existing one must not move.
 * The helper functions are constexpr switches with a default branch, so a code outside the lists
 * gets a defined answer.
 */
#pragma once
// The numeric vocabularies of the .NET remoting binary stream: record kinds, member kinds,
// primitive kinds and array shapes, with the values the stream stores.
#include <cstdint>
#include <string_view>

namespace Vantoro::Level::Nrbf {

// The writer picks ClassWithId for a class whose layout is already in the stream, and one of the
// four codes from 2 to 5 for its first description.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// The kind settles which extra type information follows: a primitive code for Primitive and
// PrimitiveArray, a name for SystemClass, a name and a library id for Class, and nothing for the
// others.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The codes skip 4, so a range check from 1 to 18 would let an undefined code through.
enum class PrimitiveType : std::uint8_t {
    None = 0,  // not a stored code: marks "no primitive type" in member descriptions
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// An offset shape is its plain shape plus 3, for example Rectangular 2 and RectangularOffset 5,
// and differs by carrying lower bounds.
enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// True for the codes that may stand for a value written raw (not Null, not String).
constexpr bool IsRawPrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: case PrimitiveType::Byte: case PrimitiveType::Char:
        case PrimitiveType::Decimal: case PrimitiveType::Double: case PrimitiveType::Int16:
        case PrimitiveType::Int32: case PrimitiveType::Int64: case PrimitiveType::SByte:
        case PrimitiveType::Single: case PrimitiveType::TimeSpan: case PrimitiveType::DateTime:
        case PrimitiveType::UInt16: case PrimitiveType::UInt32: case PrimitiveType::UInt64:
            return true;
        default:
            return false;
    }
}

// Stored size of a raw primitive, or 0 when it has a variable length (Char, Decimal).
constexpr int FixedPrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: case PrimitiveType::Byte: case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16: case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32: case PrimitiveType::UInt32: case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64: case PrimitiveType::UInt64: case PrimitiveType::Double:
        case PrimitiveType::TimeSpan: case PrimitiveType::DateTime: return 8;
        // None, Null and String end here as well as Char and Decimal, so 0 means "no fixed width"
        // and must be ruled out before dividing by the size.
        default: return 0;
    }
}

constexpr std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return "Boolean";
        case PrimitiveType::Byte: return "Byte";
        case PrimitiveType::Char: return "Char";
        case PrimitiveType::Decimal: return "Decimal";
        case PrimitiveType::Double: return "Double";
        case PrimitiveType::Int16: return "Int16";
        case PrimitiveType::Int32: return "Int32";
        case PrimitiveType::Int64: return "Int64";
        case PrimitiveType::SByte: return "SByte";
        case PrimitiveType::Single: return "Single";
        case PrimitiveType::TimeSpan: return "TimeSpan";
        case PrimitiveType::DateTime: return "DateTime";
        case PrimitiveType::UInt16: return "UInt16";
        case PrimitiveType::UInt32: return "UInt32";
        case PrimitiveType::UInt64: return "UInt64";
        case PrimitiveType::Null: return "Null";
        case PrimitiveType::String: return "String";
        // An undefined code is also named "None", which keeps error messages printable for a bad
        // value.
        default: return "None";
    }
}

}  // namespace Vantoro::Level::Nrbf
