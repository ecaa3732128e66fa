#include "level/nrbf/nrbf_reader.h"

#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "level/nrbf/byte_reader.h"
#include "level/nrbf/nrbf_error.h"

namespace Vantoro::Level::Nrbf {

namespace {

constexpr int MAX_RANK = 32;

// A value slot in an array may hold a run of empty slots instead of one value.
struct SlotValue {
    Value value;
    std::size_t nullRun = 0;
};

class StreamParser {
public:
    StreamParser(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
        : in_(bytes), limits_(limits),
          slotBudget_(limits.baseSlots + (limits.budgetBytes ? limits.budgetBytes : bytes.size()) * limits.slotsPerInputByte) {}

    Graph Parse() {
        ReadHeader();
        for (;;) {
            const std::size_t at = in_.offset();
            const auto type = in_.U8("record type");
            if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
            if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                ReadLibrary();
                continue;
            }
            if (!ReadObjectRecord(static_cast<RecordType>(type), at, 0)) {
                throw NrbfError(at, "record type " + std::to_string(type) + " cannot stand at the top level");
            }
        }
        CheckReferences();
        return std::move(graph_);
    }

private:
    void ReadHeader() {
        if (in_.U8("header record type") != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            throw NrbfError(0, "stream does not start with a SerializedStreamHeader record");
        }
        graph_.rootId = in_.I32("root id");
        in_.I32("header id");
        const std::size_t versionAt = in_.offset();
        const auto major = in_.I32("major version");
        const auto minor = in_.I32("minor version");
        if (major != 1 || minor != 0) {
            throw NrbfError(versionAt, "unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
        }
    }

    void ReadLibrary() {
        const std::size_t at = in_.offset();
        const auto id = in_.I32("library id");
        auto name = in_.LengthPrefixedString("library name");
        if (!graph_.libraries.emplace(id, std::move(name)).second) {
            throw NrbfError(at, "library id " + std::to_string(id) + " is declared twice");
        }
    }

    // Reads a record that defines an object and returns its id; nothing (and nothing consumed)
    // for any other record type.
    std::optional<std::int32_t> ReadObjectRecord(RecordType type, std::size_t at, int depth) {
        if (depth > limits_.maxDepth) {
            throw NrbfError(at, "records nest deeper than " + std::to_string(limits_.maxDepth) + " levels");
        }
        switch (type) {
            case RecordType::ClassWithId: return ReadClassWithId(depth);
            case RecordType::SystemClassWithMembers: return ReadClass(false, false, depth);
            case RecordType::ClassWithMembers: return ReadClass(true, false, depth);
            case RecordType::SystemClassWithMembersAndTypes: return ReadClass(false, true, depth);
            case RecordType::ClassWithMembersAndTypes: return ReadClass(true, true, depth);
            case RecordType::BinaryObjectString: return ReadObjectString();
            case RecordType::BinaryArray: return ReadBinaryArray(depth);
            case RecordType::ArraySinglePrimitive: return ReadArraySinglePrimitive();
            case RecordType::ArraySingleObject: return ReadArraySingle(MemberType::Of(BinaryType::ObjectArray), depth);
            case RecordType::ArraySingleString: return ReadArraySingle(MemberType::Of(BinaryType::StringArray), depth);
            default: return std::nullopt;
        }
    }

    // An object's place in the graph, claimed as soon as its id is read: a repeated id is found
    // at once, and a ClassWithId finds its description through the id of any object of the class,
    // even one whose members are still being read.
    struct Claim {
        std::int32_t streamId;
        std::int32_t key;
        Object* place;
    };

    Claim ClaimObjectId() {
        const std::size_t at = in_.offset();
        const auto id = in_.I32("object id");
        if (id == 0) throw NrbfError(at, "object id 0 is not allowed");
        // An object costs far more memory than the few bytes of its record, so each is budgeted
        // like a slot.
        if (slotBudget_ == 0) throw NrbfError(at, "more objects than this stream can hold");
        --slotBudget_;
        if (Object* place = graph_.objects.Add(id)) return {id, id, place};
        // A repeated top-level id would make references ambiguous. In-place values (negative ids)
        // are never referenced, so a repeated one is harmless: it gets a key of its own, so a
        // later value never resolves to an earlier one.
        if (id > 0) throw NrbfError(at, "object id " + std::to_string(id) + " is used twice");
        while (graph_.objects.Contains(nextInlineKey_)) ++nextInlineKey_;
        const std::int32_t key = nextInlineKey_++;
        return {id, key, graph_.objects.Add(key)};
    }

    std::int32_t ReadCount(std::string_view what, std::size_t minimumBytesEach) {
        const std::size_t at = in_.offset();
        const auto count = in_.I32(what);
        if (count < 0) throw NrbfError(at, std::string(what) + " is negative");
        if (static_cast<std::size_t>(count) * minimumBytesEach > in_.remaining()) {
            throw NrbfError(at, std::string(what) + " " + std::to_string(count) + " passes the end of the stream");
        }
        return count;
    }

    std::int32_t ReadClass(bool hasLibrary, bool hasTypes, int depth) {
        const Claim claim = ClaimObjectId();
        auto layout = std::make_shared<ClassLayout>();
        layout->name = in_.LengthPrefixedString("class name");
        const std::size_t countAt = in_.offset();
        const auto memberCount = ReadCount("member count", 1);
        // A member name can be one byte, and a description is shared by every object of the
        // class, so declared members are budgeted like slots.
        ChargeSlots(static_cast<std::uint64_t>(memberCount), countAt, "class of");
        layout->memberNames.reserve(memberCount);
        for (std::int32_t i = 0; i < memberCount; ++i) {
            layout->memberNames.push_back(in_.LengthPrefixedString("member name"));
        }
        layout->hasMemberTypes = hasTypes;
        if (hasTypes) layout->memberTypes = ReadMemberTypes(memberCount);
        if (hasLibrary) layout->libraryId = ReadLibraryReference();
        return ReadClassValues(claim, std::move(layout), depth);
    }

    std::int32_t ReadClassWithId(int depth) {
        const Claim claim = ClaimObjectId();
        const std::size_t at = in_.offset();
        const auto metadataId = in_.I32("metadata id");
        const Object* described = graph_.objects.Find(metadataId);
        const auto* example = described ? std::get_if<ClassObject>(described) : nullptr;
        if (!example || !example->layout) {
            throw NrbfError(at, "ClassWithId refers to metadata id " + std::to_string(metadataId) + ", which no earlier class record defines");
        }
        std::shared_ptr<const ClassLayout> layout = example->layout;
        // Every object of a class repeats the whole member list at the cost of a few bytes.
        ChargeSlots(layout->memberNames.size(), at, "object of");
        return ReadClassValues(claim, std::move(layout), depth);
    }

    // The description goes into the object's place before its members are read, so a member
    // may be another object of the same class described by this one's id.
    std::int32_t ReadClassValues(const Claim& claim, std::shared_ptr<const ClassLayout> layout, int depth) {
        const ClassLayout& description = *layout;
        *claim.place = ClassObject{std::move(layout), {}, claim.streamId < 0};
        std::vector<Value> values;
        values.reserve(description.memberNames.size());
        for (std::size_t i = 0; i < description.memberNames.size(); ++i) {
            if (description.hasMemberTypes && description.memberTypes[i].kind == BinaryType::Primitive) {
                values.push_back(ReadPrimitive(description.memberTypes[i].primitive));
            } else {
                values.push_back(ReadMemberValue(depth));
            }
        }
        std::get<ClassObject>(*claim.place).values = std::move(values);
        return claim.key;
    }

    std::vector<MemberType> ReadMemberTypes(std::int32_t count) {
        std::vector<MemberType> types(count);
        for (auto& type : types) {
            const std::size_t at = in_.offset();
            const auto kind = in_.U8("member kind");
            if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                throw NrbfError(at, "unknown member kind " + std::to_string(kind));
            }
            type.kind = static_cast<BinaryType>(kind);
        }
        for (auto& type : types) ReadAdditionalInfo(type);
        return types;
    }

    void ReadAdditionalInfo(MemberType& type) {
        switch (type.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                type.primitive = ReadPrimitiveCode();
                break;
            case BinaryType::SystemClass:
                type.className = in_.LengthPrefixedString("system class name");
                break;
            case BinaryType::Class:
                type.className = in_.LengthPrefixedString("class name");
                type.libraryId = ReadLibraryReference();
                break;
            default:
                break;
        }
    }

    std::int32_t ReadLibraryReference() {
        const std::size_t at = in_.offset();
        const auto id = in_.I32("library id");
        pendingLibraries_.emplace_back(id, at);
        return id;
    }

    PrimitiveType ReadPrimitiveCode() {
        const std::size_t at = in_.offset();
        const auto code = static_cast<PrimitiveType>(in_.U8("primitive type"));
        if (!IsRawPrimitive(code)) {
            throw NrbfError(at, "primitive type " + std::to_string(static_cast<int>(code)) + " cannot be stored here");
        }
        return code;
    }

    Value ReadPrimitive(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Boolean: {
                const std::size_t at = in_.offset();
                const auto byte = in_.U8("Boolean");
                if (byte > 1) throw NrbfError(at, "Boolean byte " + std::to_string(byte) + " is neither 0 nor 1");
                return byte == 1;
            }
            case PrimitiveType::Byte: return in_.U8("Byte");
            case PrimitiveType::SByte: return in_.I8("SByte");
            case PrimitiveType::Char: return Char{in_.Utf8Char("Char")};
            case PrimitiveType::Decimal: return Decimal{in_.LengthPrefixedString("Decimal")};
            case PrimitiveType::Double: return in_.F64("Double");
            case PrimitiveType::Int16: return in_.I16("Int16");
            case PrimitiveType::Int32: return in_.I32("Int32");
            case PrimitiveType::Int64: return in_.I64("Int64");
            case PrimitiveType::Single: return in_.F32("Single");
            case PrimitiveType::TimeSpan: return TimeSpan{in_.I64("TimeSpan")};
            case PrimitiveType::DateTime: return DateTime{in_.U64("DateTime")};
            case PrimitiveType::UInt16: return in_.U16("UInt16");
            case PrimitiveType::UInt32: return in_.U32("UInt32");
            case PrimitiveType::UInt64: return in_.U64("UInt64");
            default: throw NrbfError(in_.offset(), "primitive type " + std::to_string(static_cast<int>(type)) + " has no raw form");
        }
    }

    Value ReadMemberValue(int depth) {
        const std::size_t at = in_.offset();
        SlotValue slot = ReadSlot(depth);
        if (slot.nullRun > 0) throw NrbfError(at, "a run of empty slots stands outside an array");
        return std::move(slot.value);
    }

    // One record in a value position: a member typed as an object, or an array element.
    SlotValue ReadSlot(int depth) {
        for (;;) {
            const std::size_t at = in_.offset();
            const auto type = static_cast<RecordType>(in_.U8("record type"));
            switch (type) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    continue;
                case RecordType::MemberPrimitiveTyped:
                    return {ReadPrimitive(ReadPrimitiveCode()), 0};
                case RecordType::MemberReference: {
                    const auto id = in_.I32("reference id");
                    pendingReferences_.emplace_back(id, at);
                    return {Reference{id}, 0};
                }
                case RecordType::ObjectNull:
                    return {Null{}, 0};
                case RecordType::ObjectNullMultiple256:
                    return {Null{}, ReadNullRun(in_.U8("null count"), at)};
                case RecordType::ObjectNullMultiple:
                    return {Null{}, ReadNullRun(in_.I32("null count"), at)};
                default: {
                    const auto id = ReadObjectRecord(type, at, depth + 1);
                    if (!id) {
                        throw NrbfError(at, "unknown or misplaced record type " + std::to_string(static_cast<int>(type)));
                    }
                    return {Reference{*id}, 0};
                }
            }
        }
    }

    std::size_t ReadNullRun(std::int64_t count, std::size_t at) {
        if (count < 1) throw NrbfError(at, "a run of " + std::to_string(count) + " empty slots");
        return static_cast<std::size_t>(count);
    }

    std::int32_t ReadObjectString() {
        const Claim claim = ClaimObjectId();
        *claim.place = in_.LengthPrefixedString("string");
        return claim.key;
    }

    std::size_t ChargeSlots(std::uint64_t slots, std::size_t at, std::string_view what = "array of") {
        if (slots > slotBudget_) {
            throw NrbfError(at, std::string(what) + " " + std::to_string(slots) + " slots exceeds what this stream can hold");
        }
        slotBudget_ -= static_cast<std::size_t>(slots);
        return static_cast<std::size_t>(slots);
    }

    std::int32_t ReadArrayLength() {
        const std::size_t at = in_.offset();
        const auto length = in_.I32("array length");
        if (length < 0) throw NrbfError(at, "array length is negative");
        return length;
    }

    std::int32_t ReadArraySinglePrimitive() {
        const Claim claim = ClaimObjectId();
        const std::size_t lengthAt = in_.offset();
        const auto length = ReadArrayLength();
        ArrayObject array;
        array.lengths = {length};
        array.element = MemberType::Primitive(ReadPrimitiveCode());
        ReadPrimitiveElements(array, static_cast<std::size_t>(length), lengthAt);
        *claim.place = std::move(array);
        return claim.key;
    }

    void ReadPrimitiveElements(ArrayObject& array, std::size_t count, std::size_t at) {
        const int size = FixedPrimitiveSize(array.element.primitive);
        const std::uint64_t bytesNeeded = static_cast<std::uint64_t>(count) * (size == 0 ? 1 : size);
        if (bytesNeeded > in_.remaining()) {
            throw NrbfError(at, "array of " + std::to_string(count) + " " +
                                    std::string(PrimitiveTypeName(array.element.primitive)) + " values passes the end of the stream");
        }
        if (array.IsByteArray()) {
            auto bytes = in_.Bytes(count, "byte array");
            array.bytes.assign(bytes.begin(), bytes.end());
            return;
        }
        ChargeSlots(count, at);
        array.elements.reserve(count);
        for (std::size_t i = 0; i < count; ++i) array.elements.push_back(ReadPrimitive(array.element.primitive));
    }

    std::int32_t ReadArraySingle(MemberType element, int depth) {
        const Claim claim = ClaimObjectId();
        const std::size_t lengthAt = in_.offset();
        const auto length = ReadArrayLength();
        ArrayObject array;
        array.lengths = {length};
        array.element = std::move(element);
        ReadSlots(array, ChargeSlots(static_cast<std::uint64_t>(length), lengthAt), depth);
        *claim.place = std::move(array);
        return claim.key;
    }

    void ReadSlots(ArrayObject& array, std::size_t count, int depth) {
        array.elements.reserve(std::min(count, in_.remaining()));
        while (array.elements.size() < count) {
            const std::size_t at = in_.offset();
            SlotValue slot = ReadSlot(depth);
            if (slot.nullRun > count - array.elements.size()) {
                throw NrbfError(at, "a run of " + std::to_string(slot.nullRun) + " empty slots passes the end of the array");
            }
            if (slot.nullRun > 0) {
                array.elements.resize(array.elements.size() + slot.nullRun, Null{});
            } else {
                array.elements.push_back(std::move(slot.value));
            }
        }
    }

    std::int32_t ReadBinaryArray(int depth) {
        const Claim claim = ClaimObjectId();
        ArrayObject array;
        const std::size_t shapeAt = in_.offset();
        const auto shape = in_.U8("array shape");
        if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
            throw NrbfError(shapeAt, "unknown array shape " + std::to_string(shape));
        }
        array.shape = static_cast<BinaryArrayType>(shape);
        const std::size_t rankAt = in_.offset();
        const auto rank = in_.I32("array rank");
        if (rank < 1 || rank > MAX_RANK) throw NrbfError(rankAt, "array rank " + std::to_string(rank) + " is out of range");
        std::uint64_t slots = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            const auto length = ReadArrayLength();
            array.lengths.push_back(length);
            slots = length == 0 ? 0 : (slots > UINT32_MAX ? slots : slots * static_cast<std::uint64_t>(length));
        }
        const bool hasOffsets = array.shape == BinaryArrayType::SingleOffset ||
                                array.shape == BinaryArrayType::JaggedOffset ||
                                array.shape == BinaryArrayType::RectangularOffset;
        for (std::int32_t i = 0; hasOffsets && i < rank; ++i) array.lowerBounds.push_back(in_.I32("lower bound"));
        const std::size_t typeAt = in_.offset();
        const auto kind = in_.U8("element kind");
        if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            throw NrbfError(typeAt, "unknown element kind " + std::to_string(kind));
        }
        array.element.kind = static_cast<BinaryType>(kind);
        ReadAdditionalInfo(array.element);
        if (array.element.kind == BinaryType::Primitive) {
            if (slots > in_.remaining()) throw NrbfError(rankAt, "array passes the end of the stream");
            ReadPrimitiveElements(array, static_cast<std::size_t>(slots), rankAt);
        } else {
            ReadSlots(array, ChargeSlots(slots, rankAt), depth);
        }
        *claim.place = std::move(array);
        return claim.key;
    }

    void CheckReferences() const {
        for (const auto& [id, at] : pendingReferences_) {
            if (!graph_.objects.Contains(id)) {
                throw NrbfError(at, "reference to object id " + std::to_string(id) + ", which the stream never defines");
            }
        }
        for (const auto& [id, at] : pendingLibraries_) {
            if (!graph_.libraries.contains(id)) {
                throw NrbfError(at, "reference to library id " + std::to_string(id) + ", which the stream never defines");
            }
        }
        if (!graph_.objects.Contains(graph_.rootId)) {
            throw NrbfError(1, "root object id " + std::to_string(graph_.rootId) + " is never defined");
        }
    }

    ByteReader in_;
    const ReadLimits& limits_;
    std::size_t slotBudget_;
    Graph graph_;
    std::int32_t nextInlineKey_ = std::numeric_limits<std::int32_t>::min();
    std::vector<std::pair<std::int32_t, std::size_t>> pendingReferences_;
    std::vector<std::pair<std::int32_t, std::size_t>> pendingLibraries_;
};

}  // namespace

Graph NrbfReader::Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    return StreamParser(bytes, limits).Parse();
}

}  // namespace Vantoro::Level::Nrbf
