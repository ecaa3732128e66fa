/*
 * Reads a stream record by record and checks it, either to fill an index or to visit one part
 * again. Building walks from the header to MessageEnd, claims an id for each object, stores class
 * descriptions and charges declared slots to a budget, then checks the references that were still
 * open when met. Visiting starts at a given offset with building_ null, so the same reading code
 * changes neither the index nor the budget. Values nest through ReadSlot, ReadObjectRecord and
 * ReadClassValues, which call one another with a growing depth. Build has to finish before the
 * index is used, since forward references are settled last.
 */
#include "level/nrbf/stream_scanner.h"

#include <algorithm>
#include <string>

#include "level/nrbf/nrbf_error.h"

namespace Vantoro::Level::Nrbf {

namespace {
constexpr int MAX_RANK = 32;
constexpr std::size_t NOT_INDEXED = SIZE_MAX;

// A MemberReference: type and id.
constexpr std::size_t REFERENCE_RECORD = 5;
}  // namespace

// With the default limits a stream of 1000 bytes may declare 4096 + 1000 * 2 = 6096 slots. The
// pending list gets room for 1000 / 5 + 1 = 201 references, more than such a stream can hold.
StreamScanner::StreamScanner(RecordIndex& index, const ReadLimits& limits)
    : index_(index), building_(&index), in_(index.bytes_), maxDepth_(limits.maxDepth),
      slotBudget_(limits.baseSlots + (limits.budgetBytes ? limits.budgetBytes : index.bytes_.size()) * limits.slotsPerInputByte) {
    pendingReferences_.reserve(index.bytes_.size() / REFERENCE_RECORD + 1);
}

// Depth is left unlimited because the pass that built the index has already applied the caller's
// limit.
StreamScanner::StreamScanner(const RecordIndex& index, std::uint32_t at)
    : index_(index), in_(index.bytes_), maxDepth_(std::numeric_limits<int>::max()) {
    in_.Seek(at);
}

void StreamScanner::Build() {
    ReadHeader();
    for (;;) {
        const std::size_t at = in_.offset();
        const auto type = in_.U8("record type");
        // Reading ends at this record; bytes after it are not looked at.
        if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
        if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            ReadLibrary();
            continue;
        }
        // Top-level records have depth 0. References, nulls and typed primitives are values, not
        // objects, so they are refused here.
        if (!ReadObjectRecord(static_cast<RecordType>(type), at, 0)) {
            throw NrbfError(at, "record type " + std::to_string(type) + " cannot stand at the top level");
        }
    }
    // Has to wait for the whole stream, because an object or library may be defined after the
    // record that names it.
    CheckReferences();
}

ArrayInfo StreamScanner::BinaryArray() {
    const std::size_t at = in_.offset();
    if (static_cast<RecordType>(in_.U8("record type")) != RecordType::BinaryArray) throw NrbfError(at, "no array record here");
    // Read without being claimed: the object was indexed when the stream was built.
    in_.I32("object id");
    ArrayInfo array;
    ReadBinaryArrayHeader(array);
    array.elementsAt = offset();
    return array;
}

// The scanner must stand at the array's lengthsAt. The lengths of all dimensions come first and
// the lower bounds after them, so the two loops cannot be merged.
RecordIndex::Dimensions StreamScanner::Dimensions(const ArrayInfo& array) {
    RecordIndex::Dimensions dimensions;
    for (std::int32_t i = 0; i < array.rank; ++i) dimensions.lengths.push_back(in_.I32("array length"));
    for (std::int32_t i = 0; HasLowerBounds(array.shape) && i < array.rank; ++i) dimensions.lowerBounds.push_back(in_.I32("lower bound"));
    return dimensions;
}

Slot StreamScanner::Element(const MemberInfo& element) {
    if (element.kind == BinaryType::Primitive) return ReadPrimitive(element.primitive);
    return ReadSlot(0);
}

void StreamScanner::ReadHeader() {
    if (in_.U8("header record type") != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
        throw NrbfError(0, "stream does not start with a SerializedStreamHeader record");
    }
    // Kept for the end of the pass, as the root object itself comes later in the stream.
    building_->rootId_ = in_.I32("root id");
    in_.I32("header id");
    const std::size_t versionAt = in_.offset();
    const auto major = in_.I32("major version");
    const auto minor = in_.I32("minor version");
    if (major != 1 || minor != 0) {
        throw NrbfError(versionAt, "unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
    }
}

void StreamScanner::ReadLibrary() {
    const std::size_t at = in_.offset();
    const auto id = in_.I32("library id");
    const auto name = in_.LengthPrefixedStringView("library name");
    // When visiting, reading past the record is enough; declaring the library again would count as
    // a duplicate.
    if (!building_) return;
    // Id 0 is kept in a flag instead of the id table. The exchange returns the flag's old value,
    // so the first library 0 is fresh and a second one is refused.
    const bool fresh = id == 0 ? !std::exchange(libraryZero_, true)
                               : building_->libraryIds_.Insert(id, static_cast<std::uint32_t>(building_->libraries_.size()));
    if (!fresh) throw NrbfError(at, "library id " + std::to_string(id) + " is declared twice");
    building_->libraries_.emplace_back(id, name);
}

// Called with the type byte already read and `at` pointing to it. False means the type is no
// object record and nothing more was read, which lets the caller word the error for its own
// position.
inline bool StreamScanner::ReadObjectRecord(RecordType type, std::size_t at, int depth) {
    // With a limit of 64, an object at depth 64 is still read and one at depth 65 is refused.
    if (depth > maxDepth_) {
        throw NrbfError(at, "records nest deeper than " + std::to_string(maxDepth_) + " levels");
    }
    // Must come before the switch, and leaves the reader where it was when it declines, so
    // ReadClassWithId can then start at the object id.
    if (type == RecordType::ClassWithId && StepOverNumbersOnly()) return true;
    switch (type) {
        case RecordType::ClassWithId: ReadClassWithId(at, depth); return true;
        case RecordType::SystemClassWithMembers: ReadClass(at, false, false, depth); return true;
        case RecordType::ClassWithMembers: ReadClass(at, true, false, depth); return true;
        case RecordType::SystemClassWithMembersAndTypes: ReadClass(at, false, true, depth); return true;
        case RecordType::ClassWithMembersAndTypes: ReadClass(at, true, true, depth); return true;
        case RecordType::BinaryObjectString:
            ClaimObjectId(at);
            in_.LengthPrefixedStringView("string");
            return true;
        case RecordType::BinaryArray: ReadBinaryArray(at, depth); return true;
        case RecordType::ArraySinglePrimitive: ReadArraySinglePrimitive(at); return true;
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: ReadArraySingle(at, depth); return true;
        default: return false;
    }
}

// A shortcut for a ClassWithId whose values are all fixed-size numbers: one seek replaces reading
// them. When anything is unusual it returns false with reader and budget untouched, so that the
// general way meets the problem and names its offset.
inline bool StreamScanner::StepOverNumbersOnly() {
    constexpr std::size_t IDS = 8;  // object id and metadata id
    if (in_.remaining() < IDS) return false;
    const auto at = offset();
    // Building, only a value the index leaves out may be stepped over; it still costs its slots.
    if (building_ && (building_->mode_ != RecordIndex::Mode::Referable || index_.Int32At(at) >= 0)) return false;
    const Layout* layout = NumbersOnlyLayout(index_.Int32At(at + 4));
    if (!layout || layout->fixedSize > in_.remaining() - IDS) return false;
    if (building_) {
        // Costs the same as the general way, one slot for the object and one for each member. An
        // object with three members needs 4; with 3 left it is declined here, and the general way
        // then claims one, finds 2 left for three members and throws.
        if (layout->memberCount >= slotBudget_) return false;
        slotBudget_ -= layout->memberCount + 1;
    }
    in_.Seek(at + IDS + layout->fixedSize);
    return true;
}

inline const Layout* StreamScanner::NumbersOnlyLayout(std::int32_t metadataId) {
    const std::uint32_t described = DescriptionOf(metadataId);
    if (described == 0) return nullptr;
    const Layout& layout = index_.layouts_[described - 1];
    return layout.fixedSize != 0 ? &layout : nullptr;
}

// Gives the layout number (index + 1) for a metadata id, or 0 when no object with that id has a
// description. A few recent answers are kept by id, so a run of objects of one class skips the
// table lookup. A miss is not stored, since a later record may still define the id.
inline std::uint32_t StreamScanner::DescriptionOf(std::int32_t metadataId) {
    // The cast to unsigned keeps the remainder from being negative for in-place ids.
    KnownDescription& known = described_[static_cast<std::uint32_t>(metadataId) % described_.size()];
    if (known.layout == 0 || known.metadataId != metadataId) {
        const RecordIndex::Object* described = index_.Find(metadataId);
        if (!described || described->layout == 0) return 0;
        known = {metadataId, described->layout};
    }
    return known.layout;
}

// Reads the id that follows the type byte and, when building, enters the object under it. The
// result is the object's place in objects_. It is NOT_INDEXED for an object left out and 0 when
// visiting, so callers must check for both before they use it.
inline std::size_t StreamScanner::ClaimObjectId(std::size_t recordAt, bool describesNothing) {
    const std::size_t at = in_.offset();
    const auto id = in_.I32("object id");
    // Visiting stops before the checks and the budget, as this object was counted when the index
    // was built.
    if (!building_) return 0;
    if (id == 0) throw NrbfError(at, "object id 0 is not allowed");
    // An object costs far more memory than the few bytes of its record, so each is budgeted
    // like a slot.
    if (slotBudget_ == 0) throw NrbfError(at, "more objects than this stream can hold");
    --slotBudget_;
    // Values written in place without a description of their own (all the enumerations of a
    // level but the first of each kind) are looked up by no stream a writer makes, so they
    // need no place in the index; a stream that does look one up is indexed again in full.
    if (id < 0 && describesNothing && building_->mode_ == RecordIndex::Mode::Referable) return NOT_INDEXED;
    const auto place = static_cast<std::uint32_t>(building_->objects_.size());
    if (!building_->ids_.Insert(id, place)) {
        // A repeated top-level id would make references ambiguous. In-place values (negative
        // ids) are never referenced, so a repeated one is harmless: it gets a key of its own.
        if (id > 0) throw NrbfError(at, "object id " + std::to_string(id) + " is used twice");
        while (building_->ids_.Contains(nextInPlaceKey_)) ++nextInPlaceKey_;
        building_->freshKeys_.emplace_back(place, nextInPlaceKey_);
        building_->ids_.Insert(nextInPlaceKey_++, place);
    }
    building_->objects_.push_back({static_cast<std::uint32_t>(recordAt), 0});
    return place;
}

// Tests the count against the bytes left before anything is stored for it: 500 members with 120
// bytes left are refused at once instead of after 120 bytes of names.
std::int32_t StreamScanner::ReadCount(std::string_view what, std::size_t minimumBytesEach) {
    const std::size_t at = in_.offset();
    const auto count = in_.I32(what);
    if (count < 0) throw NrbfError(at, std::string(what) + " is negative");
    if (static_cast<std::size_t>(count) * minimumBytesEach > in_.remaining()) {
        throw NrbfError(at, std::string(what) + " " + std::to_string(count) + " passes the end of the stream");
    }
    return count;
}

// Reads a full class description and then the values of the object that carries it. The order is
// fixed by the format: names, then types if present, then the library id, then values.
void StreamScanner::ReadClass(std::size_t recordAt, bool hasLibrary, bool hasTypes, int depth) {
    const std::size_t place = ClaimObjectId(recordAt);
    Layout layout;
    layout.recordAt = static_cast<std::uint32_t>(recordAt);
    layout.name = in_.LengthPrefixedStringView("class name");
    const std::size_t countAt = in_.offset();
    const auto memberCount = ReadCount("member count", 1);
    // A member name can be one byte, and a description is shared by every object of the
    // class, so declared members are budgeted like slots.
    ChargeSlots(static_cast<std::uint64_t>(memberCount), countAt, "class of");
    std::vector<MemberInfo> scratch;
    // When visiting, the index is read-only and already holds these members, so they go to a list
    // that is dropped at the end.
    std::vector<MemberInfo>& members = building_ ? building_->members_ : scratch;
    layout.firstMember = static_cast<std::uint32_t>(members.size());
    layout.memberCount = static_cast<std::uint32_t>(memberCount);
    for (std::int32_t i = 0; i < memberCount; ++i) members.push_back(MemberInfo{in_.LengthPrefixedStringView("member name"), BinaryType::Object, PrimitiveType::None, {}, 0});
    // Taken after the last push_back, because growing the list may move its elements and leave an
    // earlier span dangling.
    const std::span<MemberInfo> described(members.data() + layout.firstMember, layout.memberCount);
    layout.hasMemberTypes = hasTypes;
    if (hasTypes) {
        ReadMemberTypes(described);
        layout.fixedSize = FixedSizeOf(described);
    }
    if (hasLibrary) layout.libraryId = ReadLibraryReference();
    layout.valuesAt = static_cast<std::uint32_t>(in_.offset());
    // Has to be stored before the values are read. An object nested in this one may already name
    // it as its class, and layouts_ stays sorted by recordAt, which LayoutAt searches, just
    // because the outer description goes in first.
    if (building_) {
        building_->layouts_.push_back(layout);
        building_->objects_[place].layout = static_cast<std::uint32_t>(building_->layouts_.size());
    }
    // Visiting, the member names went to scratch room: the index's own description is walked.
    ReadClassValues(building_ ? layout : *index_.LayoutAt(static_cast<std::uint32_t>(recordAt)), depth);
}

inline void StreamScanner::ReadClassWithId(std::size_t recordAt, int depth) {
    const std::size_t place = ClaimObjectId(recordAt, true);
    const std::size_t at = in_.offset();
    const auto metadataId = in_.I32("metadata id");
    const std::uint32_t described = DescriptionOf(metadataId);
    if (described == 0) {
        // In Referable mode a missing negative id may belong to an object that was left out, so
        // this may ask for a full pass instead of reporting a fault. An id that is found but has
        // no class description is a fault in either mode.
        if (!index_.Find(metadataId)) NeedEveryObject(metadataId);
        throw NrbfError(at, "ClassWithId refers to metadata id " + std::to_string(metadataId) + ", which no earlier class record defines");
    }
    // A copy, not a reference: the values below may hold new class descriptions, and adding those
    // can move layouts_.
    const Layout layout = index_.layouts_[described - 1];
    if (building_ && place != NOT_INDEXED) building_->objects_[place].layout = described;
    // Every object of a class repeats the whole member list at the cost of a few bytes.
    ChargeSlots(layout.memberCount, at, "object of");
    ReadClassValues(layout, depth);
}

// Adds up the value sizes, or gives 0 when some member must be looked at: an Int32 and a Single
// make 8, and adding a Boolean makes it 0. Booleans have a fixed size too, but their byte has to
// be checked to be 0 or 1.
std::uint32_t StreamScanner::FixedSizeOf(std::span<const MemberInfo> members) {
    std::uint64_t size = 0;
    for (const MemberInfo& member : members) {
        const int bytes = member.kind == BinaryType::Primitive && member.primitive != PrimitiveType::Boolean
                              ? FixedPrimitiveSize(member.primitive) : 0;
        if (bytes == 0) return 0;
        size += static_cast<std::uint64_t>(bytes);
    }
    // A sum beyond 32 bits counts as not fixed, so the values are then read one by one.
    return size > UINT32_MAX ? 0 : static_cast<std::uint32_t>(size);
}

inline void StreamScanner::ReadClassValues(const Layout& layout, int depth) {
    // A cut-short object takes the general way, which names the value that is missing.
    if (layout.fixedSize != 0 && layout.fixedSize <= in_.remaining()) {
        // Can be passed unread, since every bit pattern is acceptable for these number types.
        in_.Seek(offset() + layout.fixedSize);
        return;
    }
    for (std::uint32_t i = 0; i < layout.memberCount; ++i) {
        // Fetched by index on each turn, because a class nested in the previous value can grow
        // members_ and move it.
        const MemberInfo& member = index_.members_[layout.firstMember + i];
        if (layout.hasMemberTypes && member.kind == BinaryType::Primitive) ReadPrimitive(member.primitive);
        else ReadMemberValue(depth);
    }
}

// The kinds of all members come first and their details after, in the same order. For a Primitive,
// a String and a Class that is three kind bytes, then a type code, nothing, and a class name with
// its library id.
void StreamScanner::ReadMemberTypes(std::span<MemberInfo> members) {
    for (auto& member : members) {
        const std::size_t at = in_.offset();
        const auto kind = in_.U8("member kind");
        if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            throw NrbfError(at, "unknown member kind " + std::to_string(kind));
        }
        member.kind = static_cast<BinaryType>(kind);
    }
    for (auto& member : members) ReadAdditionalInfo(member);
}

void StreamScanner::ReadAdditionalInfo(MemberInfo& type) {
    switch (type.kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: type.primitive = ReadPrimitiveCode(); break;
        case BinaryType::SystemClass: type.className = in_.LengthPrefixedStringView("system class name"); break;
        case BinaryType::Class:
            type.className = in_.LengthPrefixedStringView("class name");
            type.libraryId = ReadLibraryReference();
            break;
        // The remaining kinds carry no further details in the stream.
        default: break;
    }
}

std::int32_t StreamScanner::ReadLibraryReference() {
    const std::size_t at = in_.offset();
    const auto id = in_.I32("library id");
    // A library not declared yet is noted with its offset and looked for again when the stream has
    // been read.
    if (building_ && !LibraryKnown(id)) pendingLibraries_.emplace_back(id, static_cast<std::uint32_t>(at));
    return id;
}

PrimitiveType StreamScanner::ReadPrimitiveCode() {
    const std::size_t at = in_.offset();
    const auto code = static_cast<PrimitiveType>(in_.U8("primitive type"));
    // Refuses codes that have no raw form, so that the elements read with this type later have a
    // known way to be read.
    if (!IsRawPrimitive(code)) {
        throw NrbfError(at, "primitive type " + std::to_string(static_cast<int>(code)) + " cannot be stored here");
    }
    return code;
}

inline Slot StreamScanner::ReadPrimitive(PrimitiveType type) {
    Slot slot{Slot::Kind::Primitive, type, 0, static_cast<std::uint32_t>(in_.offset()), 0};
    switch (type) {
        case PrimitiveType::Boolean: {
            const auto byte = in_.U8("Boolean");
            if (byte > 1) throw NrbfError(slot.at, "Boolean byte " + std::to_string(byte) + " is neither 0 nor 1");
            break;
        }
        case PrimitiveType::Char: in_.Utf8CharView("Char"); break;
        case PrimitiveType::Decimal: in_.LengthPrefixedStringView("Decimal"); break;
        default: {
            const int size = FixedPrimitiveSize(type);
            // Without this check a type of size 0 would be read as no bytes at all and pass as a
            // value.
            if (size == 0) throw NrbfError(in_.offset(), "primitive type " + std::to_string(static_cast<int>(type)) + " has no raw form");
            in_.Bytes(static_cast<std::size_t>(size), PrimitiveTypeName(type));
        }
    }
    return slot;
}

inline Slot StreamScanner::ReadMemberValue(int depth) {
    const std::size_t at = in_.offset();
    const Slot slot = ReadSlot(depth);
    // A class member is exactly one value. ObjectNull has nullRun 0 and passes, while even a run
    // of one is refused.
    if (slot.nullRun > 0) throw NrbfError(at, "a run of empty slots stands outside an array");
    return slot;
}

// Reads the next value, passing any library records before it. Unlike ReadMemberValue it lets runs
// of empty slots through, so a caller has to count them.
inline Slot StreamScanner::ReadSlot(int depth) {
    for (;;) {
        const std::size_t at = in_.offset();
        const auto type = static_cast<RecordType>(in_.U8("record type"));
        switch (type) {
            case RecordType::BinaryLibrary: ReadLibrary(); continue;
            case RecordType::MemberPrimitiveTyped: return ReadPrimitive(ReadPrimitiveCode());
            case RecordType::MemberReference: {
                const auto id = in_.I32("reference id");
                // An id already in the table needs no later check; the others wait for
                // CheckReferences with their offset.
                if (building_ && !building_->ids_.Contains(id)) pendingReferences_.emplace_back(id, static_cast<std::uint32_t>(at));
                return {Slot::Kind::Reference, PrimitiveType::None, 0, static_cast<std::uint32_t>(at), id};
            }
            case RecordType::ObjectNull: return {};
            case RecordType::ObjectNullMultiple256: return NullRun(in_.U8("null count"), at);
            case RecordType::ObjectNullMultiple: return NullRun(in_.I32("null count"), at);
            default:
                // This is where depth grows: an object in a member or element lies one level below
                // its holder.
                if (!ReadObjectRecord(type, at, depth + 1)) {
                    throw NrbfError(at, "unknown or misplaced record type " + std::to_string(static_cast<int>(type)));
                }
                return {Slot::Kind::InPlace, PrimitiveType::None, 0, static_cast<std::uint32_t>(at), 0};
        }
    }
}

inline Slot StreamScanner::NullRun(std::int64_t count, std::size_t at) {
    // A run of 0 has to be refused, because nullRun 0 stands for a single value and would be
    // counted as one slot.
    if (count < 1) throw NrbfError(at, "a run of " + std::to_string(count) + " empty slots");
    return {Slot::Kind::Null, PrimitiveType::None, static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(at), 0};
}

// Breaks off a Referable pass so that the stream is indexed again in full. Otherwise it returns,
// and the caller throws its own error. Only negative ids matter, as objects with positive ids are
// not left out.
inline void StreamScanner::NeedEveryObject(std::int32_t id) const {
    if (id < 0 && building_ && building_->mode_ == RecordIndex::Mode::Referable) throw EveryObjectNeeded{};
}

inline void StreamScanner::ChargeSlots(std::uint64_t slots, std::size_t at, std::string_view what) {
    if (!building_) return;
    // Compared before subtracting, since the unsigned budget would otherwise wrap to a huge value.
    if (slots > slotBudget_) {
        throw NrbfError(at, std::string(what) + " " + std::to_string(slots) + " slots exceeds what this stream can hold");
    }
    slotBudget_ -= static_cast<std::size_t>(slots);
}

// The length is not held against the bytes left, because a null run lets a long array take a few
// bytes. Callers bound it by the budget or by the element size.
std::int32_t StreamScanner::ReadArrayLength() {
    const std::size_t at = in_.offset();
    const auto length = in_.I32("array length");
    if (length < 0) throw NrbfError(at, "array length is negative");
    return length;
}

void StreamScanner::ReadArraySinglePrimitive(std::size_t recordAt) {
    ClaimObjectId(recordAt);
    const std::size_t lengthAt = in_.offset();
    const auto length = ReadArrayLength();
    ReadPrimitiveElements(ReadPrimitiveCode(), static_cast<std::size_t>(length), lengthAt);
}

// `at` is just the offset named in errors; the elements are read from the reader's place.
void StreamScanner::ReadPrimitiveElements(PrimitiveType type, std::size_t count, std::size_t at) {
    const int size = FixedPrimitiveSize(type);
    // Types without a fixed size take at least one byte each, so that is what they are counted
    // with: 10 Int32 values need 40 bytes and 10 Char values at least 10.
    const std::uint64_t bytesNeeded = static_cast<std::uint64_t>(count) * (size == 0 ? 1 : size);
    if (bytesNeeded > in_.remaining()) {
        throw NrbfError(at, "array of " + std::to_string(count) + " " + std::string(PrimitiveTypeName(type)) +
                                " values passes the end of the stream");
    }
    // Byte arrays are taken whole and cost no slots; the test above already bounds them by the
    // input.
    if (type == PrimitiveType::Byte) {
        in_.Bytes(count, "byte array");
        return;
    }
    ChargeSlots(count, at);
    // Numbers need no look at each value. Booleans are left to the loop for their 0 or 1 check,
    // and Char and Decimal because their lengths vary.
    if (size != 0 && type != PrimitiveType::Boolean) {
        in_.Bytes(static_cast<std::size_t>(bytesNeeded), PrimitiveTypeName(type));
        return;
    }
    for (std::size_t i = 0; i < count; ++i) ReadPrimitive(type);
}

void StreamScanner::ReadArraySingle(std::size_t recordAt, int depth) {
    ClaimObjectId(recordAt);
    const std::size_t lengthAt = in_.offset();
    const auto length = ReadArrayLength();
    // Charged before any element is read, so an oversized length is refused at its own offset.
    ChargeSlots(static_cast<std::uint64_t>(length), lengthAt);
    ReadSlots(static_cast<std::size_t>(length), depth);
}

void StreamScanner::ReadSlots(std::size_t count, int depth) {
    std::size_t filled = 0;
    while (filled < count) {
        const std::size_t at = in_.offset();
        const Slot slot = ReadSlot(depth);
        // With 10 slots and 7 filled, a run of 3 ends the array and a run of 4 is refused. The
        // subtraction cannot wrap, as the loop runs while filled is below count.
        if (slot.nullRun > count - filled) {
            throw NrbfError(at, "a run of " + std::to_string(slot.nullRun) + " empty slots passes the end of the array");
        }
        filled += slot.nullRun > 0 ? slot.nullRun : 1;
    }
}

bool StreamScanner::HasLowerBounds(BinaryArrayType shape) {
    return shape == BinaryArrayType::SingleOffset || shape == BinaryArrayType::JaggedOffset ||
           shape == BinaryArrayType::RectangularOffset;
}

// Reads from the shape byte to the end of the element type, leaving the reader at the first
// element. elementsAt is not set here. The result is the rank's offset, which ReadBinaryArray
// names when the array is too large.
std::size_t StreamScanner::ReadBinaryArrayHeader(ArrayInfo& array) {
    const std::size_t shapeAt = in_.offset();
    const auto shape = in_.U8("array shape");
    if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
        throw NrbfError(shapeAt, "unknown array shape " + std::to_string(shape));
    }
    array.shape = static_cast<BinaryArrayType>(shape);
    const std::size_t rankAt = in_.offset();
    const auto rank = in_.I32("array rank");
    if (rank < 1 || rank > MAX_RANK) throw NrbfError(rankAt, "array rank " + std::to_string(rank) + " is out of range");
    array.rank = rank;
    array.lengthsAt = offset();
    std::uint64_t slots = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
        const std::int32_t length = ReadArrayLength();
        // Once the product passes 32 bits it is no longer multiplied. Four lengths of 65536 would
        // otherwise wrap 64 bits to exactly 0 and pass as an empty array. A length of 0 makes the
        // count 0 wherever it stands.
        slots = length == 0 ? 0 : (slots > UINT32_MAX ? slots : slots * static_cast<std::uint64_t>(length));
    }
    array.count = static_cast<std::size_t>(slots);
    // The bounds are read past and not kept; Dimensions fetches them again from lengthsAt.
    for (std::int32_t i = 0; HasLowerBounds(array.shape) && i < rank; ++i) in_.I32("lower bound");
    const std::size_t typeAt = in_.offset();
    const auto kind = in_.U8("element kind");
    if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        throw NrbfError(typeAt, "unknown element kind " + std::to_string(kind));
    }
    array.element.kind = static_cast<BinaryType>(kind);
    ReadAdditionalInfo(array.element);
    return rankAt;
}

void StreamScanner::ReadBinaryArray(std::size_t recordAt, int depth) {
    ClaimObjectId(recordAt);
    ArrayInfo array;
    const std::size_t rankAt = ReadBinaryArrayHeader(array);
    const std::size_t slots = array.count;
    if (array.IsPrimitive()) {
        // Has to come before ReadPrimitiveElements, which multiplies the count by the element
        // size. The count can be close to 2^63 here, and that product could wrap to a small
        // number.
        if (slots > in_.remaining()) throw NrbfError(rankAt, "array passes the end of the stream");
        ReadPrimitiveElements(array.element.primitive, slots, rankAt);
    } else {
        ChargeSlots(slots, rankAt);
        ReadSlots(slots, depth);
    }
}

void StreamScanner::CheckReferences() const {
    // Looks up the open ids in the finished table, in the order they were met, so the error names
    // the first reference left without an object.
    for (const auto& [id, at] : pendingReferences_) {
        if (!building_->ids_.Contains(id)) {
            // The object may exist and have been left out of a Referable index, so a negative id
            // leads to a full pass before it is called undefined.
            NeedEveryObject(id);
            throw NrbfError(at, "reference to object id " + std::to_string(id) + ", which the stream never defines");
        }
    }
    for (const auto& [id, at] : pendingLibraries_) {
        if (!LibraryKnown(id)) {
            throw NrbfError(at, "reference to library id " + std::to_string(id) + ", which the stream never defines");
        }
    }
    if (!building_->Find(building_->rootId_)) {
        NeedEveryObject(building_->rootId_);
        // Offset 1 is where the root id lies, right after the header's type byte.
        throw NrbfError(1, "root object id " + std::to_string(building_->rootId_) + " is never defined");
    }
}

}  // namespace Vantoro::Level::Nrbf
