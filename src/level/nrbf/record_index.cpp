#include "level/nrbf/record_index.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "level/nrbf/byte_reader.h"
#include "level/nrbf/nrbf_error.h"

namespace Vantoro::Level::Nrbf {

namespace {
constexpr int MAX_RANK = 32;
constexpr std::size_t NOT_INDEXED = SIZE_MAX;

// Thrown to start again with every object indexed.
struct EveryObjectNeeded {};
// A text record of an empty text: type, id, length.
constexpr std::size_t SHORTEST_OBJECT_RECORD = 6;
// A MemberReference: type and id.
constexpr std::size_t REFERENCE_RECORD = 5;

constexpr bool IsClassRecord(RecordType type) {
    return type >= RecordType::ClassWithId && type <= RecordType::ClassWithMembersAndTypes;
}
}  // namespace

// The one parser of object streams. Building, it checks every record and fills the index;
// visiting, it reads an already checked record again from its offset, changing nothing.
class StreamScanner {
public:
    // Building.
    StreamScanner(RecordIndex& index, const ReadLimits& limits)
        : index_(index), building_(&index), in_(index.bytes_), maxDepth_(limits.maxDepth),
          slotBudget_(limits.baseSlots + (limits.budgetBytes ? limits.budgetBytes : index.bytes_.size()) * limits.slotsPerInputByte) {
        pendingReferences_.reserve(index.bytes_.size() / REFERENCE_RECORD + 1);
    }
    // Visiting.
    StreamScanner(const RecordIndex& index, std::uint32_t at) : index_(index), in_(index.bytes_), maxDepth_(std::numeric_limits<int>::max()) {
        in_.Seek(at);
    }

    void Build() {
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
    }

    const Layout& ClassValues(std::vector<Slot>& out) {
        const std::size_t at = in_.offset();
        const auto type = static_cast<RecordType>(in_.U8("record type"));
        if (!IsClassRecord(type)) throw NrbfError(at, "no class record here");
        out_ = &out;
        ReadObjectRecord(type, at, 0);
        return *visited_;
    }

    ArrayInfo Array() {
        const std::size_t at = in_.offset();
        const auto type = static_cast<RecordType>(in_.U8("record type"));
        in_.I32("object id");
        ArrayInfo array;
        switch (type) {
            case RecordType::ArraySinglePrimitive:
                array.lengthsAt = offset();
                array.count = static_cast<std::size_t>(ReadArrayLength());
                array.element.kind = BinaryType::Primitive;
                array.element.primitive = ReadPrimitiveCode();
                break;
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                array.lengthsAt = offset();
                array.count = static_cast<std::size_t>(ReadArrayLength());
                array.element.kind = type == RecordType::ArraySingleObject ? BinaryType::ObjectArray : BinaryType::StringArray;
                break;
            case RecordType::BinaryArray: ReadBinaryArrayHeader(array); break;
            default: throw NrbfError(at, "no array record here");
        }
        array.elementsAt = offset();
        return array;
    }

    RecordIndex::Dimensions Dimensions(const ArrayInfo& array) {
        RecordIndex::Dimensions dimensions;
        for (std::int32_t i = 0; i < array.rank; ++i) dimensions.lengths.push_back(in_.I32("array length"));
        for (std::int32_t i = 0; HasLowerBounds(array.shape) && i < array.rank; ++i) dimensions.lowerBounds.push_back(in_.I32("lower bound"));
        return dimensions;
    }

    std::string_view Text() {
        in_.U8("record type");
        in_.I32("object id");
        return in_.LengthPrefixedStringView("string");
    }

    // One element at the reader's place: a primitive of the given kind, or a slot record.
    Slot Element(const MemberInfo& element) {
        if (element.kind == BinaryType::Primitive) return ReadPrimitive(element.primitive);
        return ReadSlot(0);
    }
    std::uint32_t offset() const { return static_cast<std::uint32_t>(in_.offset()); }

private:
    void ReadHeader() {
        if (in_.U8("header record type") != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            throw NrbfError(0, "stream does not start with a SerializedStreamHeader record");
        }
        building_->rootId_ = in_.I32("root id");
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
        const auto name = in_.LengthPrefixedStringView("library name");
        if (!building_) return;
        const bool fresh = id == 0 ? !std::exchange(libraryZero_, true)
                                   : building_->libraryIds_.Insert(id, static_cast<std::uint32_t>(building_->libraries_.size()));
        if (!fresh) throw NrbfError(at, "library id " + std::to_string(id) + " is declared twice");
        building_->libraries_.emplace_back(id, name);
    }

    bool LibraryKnown(std::int32_t id) const { return id == 0 ? libraryZero_ : building_->libraryIds_.Contains(id); }

    // Reads a record that defines an object; false (and nothing consumed) for any other type.
    bool ReadObjectRecord(RecordType type, std::size_t at, int depth) {
        if (depth > maxDepth_) {
            throw NrbfError(at, "records nest deeper than " + std::to_string(maxDepth_) + " levels");
        }
        if (!building_ && !out_ && type == RecordType::ClassWithId && SkipNumbersOnly()) return true;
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

    // Visiting, an object of numbers only (an enumeration written in place inside the object
    // being read) is stepped over without looking at its values, which were checked already.
    bool SkipNumbersOnly() {
        constexpr std::size_t IDS = 8;  // object id and metadata id
        if (in_.remaining() < IDS) return false;
        const auto at = offset();
        const RecordIndex::Object* described = index_.Find(index_.Int32At(at + 4));
        if (!described || described->layout == 0) return false;
        const std::uint32_t size = index_.layouts_[described->layout - 1].fixedSize;
        if (size == 0 || size > in_.remaining() - IDS) return false;
        in_.Seek(at + IDS + size);
        return true;
    }

    // An object is indexed as soon as its id is read: a repeated id is found at once, and a
    // ClassWithId finds its description through the id of any object of the class, even one
    // whose members are still being read. Returns the object's place in the index.
    std::size_t ClaimObjectId(std::size_t recordAt, bool describesNothing = false) {
        const std::size_t at = in_.offset();
        const auto id = in_.I32("object id");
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

    std::int32_t ReadCount(std::string_view what, std::size_t minimumBytesEach) {
        const std::size_t at = in_.offset();
        const auto count = in_.I32(what);
        if (count < 0) throw NrbfError(at, std::string(what) + " is negative");
        if (static_cast<std::size_t>(count) * minimumBytesEach > in_.remaining()) {
            throw NrbfError(at, std::string(what) + " " + std::to_string(count) + " passes the end of the stream");
        }
        return count;
    }

    void ReadClass(std::size_t recordAt, bool hasLibrary, bool hasTypes, int depth) {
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
        std::vector<MemberInfo>& members = building_ ? building_->members_ : scratch;
        layout.firstMember = static_cast<std::uint32_t>(members.size());
        layout.memberCount = static_cast<std::uint32_t>(memberCount);
        for (std::int32_t i = 0; i < memberCount; ++i) members.push_back(MemberInfo{in_.LengthPrefixedStringView("member name"), BinaryType::Object, PrimitiveType::None, {}, 0});
        const std::span<MemberInfo> described(members.data() + layout.firstMember, layout.memberCount);
        layout.hasMemberTypes = hasTypes;
        if (hasTypes) {
            ReadMemberTypes(described);
            layout.fixedSize = FixedSizeOf(described);
        }
        if (hasLibrary) layout.libraryId = ReadLibraryReference();
        layout.valuesAt = static_cast<std::uint32_t>(in_.offset());
        const Layout* known = nullptr;
        if (building_) {
            building_->layouts_.push_back(layout);
            building_->objects_[place].layout = static_cast<std::uint32_t>(building_->layouts_.size());
            known = &building_->layouts_.back();
        } else {
            known = index_.LayoutAt(static_cast<std::uint32_t>(recordAt));
        }
        if (!visited_) visited_ = known;
        const Layout copy = *known;  // the layouts may grow while the members are read
        ReadClassValues(copy, depth);
    }

    void ReadClassWithId(std::size_t recordAt, int depth) {
        const std::size_t place = ClaimObjectId(recordAt, true);
        const std::size_t at = in_.offset();
        const auto metadataId = in_.I32("metadata id");
        const RecordIndex::Object* described = index_.Find(metadataId);
        if (!described) NeedEveryObject(metadataId);
        if (!described || described->layout == 0) {
            throw NrbfError(at, "ClassWithId refers to metadata id " + std::to_string(metadataId) + ", which no earlier class record defines");
        }
        const Layout layout = index_.layouts_[described->layout - 1];
        if (building_ && place != NOT_INDEXED) building_->objects_[place].layout = described->layout;
        else if (!building_ && !visited_) visited_ = &index_.layouts_[described->layout - 1];
        // Every object of a class repeats the whole member list at the cost of a few bytes.
        ChargeSlots(layout.memberCount, at, "object of");
        ReadClassValues(layout, depth);
    }

    // Booleans are checked one by one, so they take the general way.
    static std::uint32_t FixedSizeOf(std::span<const MemberInfo> members) {
        std::uint64_t size = 0;
        for (const MemberInfo& member : members) {
            const int bytes = member.kind == BinaryType::Primitive && member.primitive != PrimitiveType::Boolean
                                  ? FixedPrimitiveSize(member.primitive) : 0;
            if (bytes == 0) return 0;
            size += static_cast<std::uint64_t>(bytes);
        }
        return size > UINT32_MAX ? 0 : static_cast<std::uint32_t>(size);
    }

    void ReadClassValues(const Layout& layout, int depth) {
        std::vector<Slot>* out = std::exchange(out_, nullptr);
        // A cut-short object takes the general way, which names the value that is missing.
        if (layout.fixedSize != 0 && layout.fixedSize <= in_.remaining()) {
            std::uint32_t at = offset();
            in_.Seek(at + layout.fixedSize);
            for (std::uint32_t i = 0; out && i < layout.memberCount; ++i) {
                const PrimitiveType type = index_.members_[layout.firstMember + i].primitive;
                out->push_back({Slot::Kind::Primitive, type, 0, at, 0});
                at += static_cast<std::uint32_t>(FixedPrimitiveSize(type));
            }
            return;
        }
        for (std::uint32_t i = 0; i < layout.memberCount; ++i) {
            const MemberInfo& member = index_.members_[layout.firstMember + i];
            const Slot slot = layout.hasMemberTypes && member.kind == BinaryType::Primitive ? ReadPrimitive(member.primitive)
                                                                                             : ReadMemberValue(depth);
            if (out) out->push_back(slot);
        }
    }

    void ReadMemberTypes(std::span<MemberInfo> members) {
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

    void ReadAdditionalInfo(MemberInfo& type) {
        switch (type.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: type.primitive = ReadPrimitiveCode(); break;
            case BinaryType::SystemClass: type.className = in_.LengthPrefixedStringView("system class name"); break;
            case BinaryType::Class:
                type.className = in_.LengthPrefixedStringView("class name");
                type.libraryId = ReadLibraryReference();
                break;
            default: break;
        }
    }

    std::int32_t ReadLibraryReference() {
        const std::size_t at = in_.offset();
        const auto id = in_.I32("library id");
        if (building_ && !LibraryKnown(id)) pendingLibraries_.emplace_back(id, static_cast<std::uint32_t>(at));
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

    Slot ReadPrimitive(PrimitiveType type) {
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
                if (size == 0) throw NrbfError(in_.offset(), "primitive type " + std::to_string(static_cast<int>(type)) + " has no raw form");
                in_.Bytes(static_cast<std::size_t>(size), PrimitiveTypeName(type));
            }
        }
        return slot;
    }

    Slot ReadMemberValue(int depth) {
        const std::size_t at = in_.offset();
        const Slot slot = ReadSlot(depth);
        if (slot.nullRun > 0) throw NrbfError(at, "a run of empty slots stands outside an array");
        return slot;
    }

    // One record in a value position: a member typed as an object, or an array element.
    Slot ReadSlot(int depth) {
        for (;;) {
            const std::size_t at = in_.offset();
            const auto type = static_cast<RecordType>(in_.U8("record type"));
            switch (type) {
                case RecordType::BinaryLibrary: ReadLibrary(); continue;
                case RecordType::MemberPrimitiveTyped: return ReadPrimitive(ReadPrimitiveCode());
                case RecordType::MemberReference: {
                    const auto id = in_.I32("reference id");
                    if (building_ && !building_->ids_.Contains(id)) pendingReferences_.emplace_back(id, static_cast<std::uint32_t>(at));
                    return {Slot::Kind::Reference, PrimitiveType::None, 0, static_cast<std::uint32_t>(at), id};
                }
                case RecordType::ObjectNull: return {};
                case RecordType::ObjectNullMultiple256: return NullRun(in_.U8("null count"), at);
                case RecordType::ObjectNullMultiple: return NullRun(in_.I32("null count"), at);
                default:
                    if (!ReadObjectRecord(type, at, depth + 1)) {
                        throw NrbfError(at, "unknown or misplaced record type " + std::to_string(static_cast<int>(type)));
                    }
                    return {Slot::Kind::InPlace, PrimitiveType::None, 0, static_cast<std::uint32_t>(at), 0};
            }
        }
    }

    Slot NullRun(std::int64_t count, std::size_t at) {
        if (count < 1) throw NrbfError(at, "a run of " + std::to_string(count) + " empty slots");
        return {Slot::Kind::Null, PrimitiveType::None, static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(at), 0};
    }

    // A lookup missed an id that an object left out of the index might have had.
    void NeedEveryObject(std::int32_t id) const {
        if (id < 0 && building_ && building_->mode_ == RecordIndex::Mode::Referable) throw EveryObjectNeeded{};
    }

    void ChargeSlots(std::uint64_t slots, std::size_t at, std::string_view what = "array of") {
        if (!building_) return;
        if (slots > slotBudget_) {
            throw NrbfError(at, std::string(what) + " " + std::to_string(slots) + " slots exceeds what this stream can hold");
        }
        slotBudget_ -= static_cast<std::size_t>(slots);
    }

    std::int32_t ReadArrayLength() {
        const std::size_t at = in_.offset();
        const auto length = in_.I32("array length");
        if (length < 0) throw NrbfError(at, "array length is negative");
        return length;
    }

    void ReadArraySinglePrimitive(std::size_t recordAt) {
        ClaimObjectId(recordAt);
        const std::size_t lengthAt = in_.offset();
        const auto length = ReadArrayLength();
        ReadPrimitiveElements(ReadPrimitiveCode(), static_cast<std::size_t>(length), lengthAt);
    }

    void ReadPrimitiveElements(PrimitiveType type, std::size_t count, std::size_t at) {
        const int size = FixedPrimitiveSize(type);
        const std::uint64_t bytesNeeded = static_cast<std::uint64_t>(count) * (size == 0 ? 1 : size);
        if (bytesNeeded > in_.remaining()) {
            throw NrbfError(at, "array of " + std::to_string(count) + " " + std::string(PrimitiveTypeName(type)) +
                                    " values passes the end of the stream");
        }
        if (type == PrimitiveType::Byte) {
            in_.Bytes(count, "byte array");
            return;
        }
        ChargeSlots(count, at);
        if (size != 0 && type != PrimitiveType::Boolean) {
            in_.Bytes(static_cast<std::size_t>(bytesNeeded), PrimitiveTypeName(type));
            return;
        }
        for (std::size_t i = 0; i < count; ++i) ReadPrimitive(type);
    }

    void ReadArraySingle(std::size_t recordAt, int depth) {
        ClaimObjectId(recordAt);
        const std::size_t lengthAt = in_.offset();
        const auto length = ReadArrayLength();
        ChargeSlots(static_cast<std::uint64_t>(length), lengthAt);
        ReadSlots(static_cast<std::size_t>(length), depth);
    }

    void ReadSlots(std::size_t count, int depth) {
        std::size_t filled = 0;
        while (filled < count) {
            const std::size_t at = in_.offset();
            const Slot slot = ReadSlot(depth);
            if (slot.nullRun > count - filled) {
                throw NrbfError(at, "a run of " + std::to_string(slot.nullRun) + " empty slots passes the end of the array");
            }
            filled += slot.nullRun > 0 ? slot.nullRun : 1;
        }
    }

    static bool HasLowerBounds(BinaryArrayType shape) {
        return shape == BinaryArrayType::SingleOffset || shape == BinaryArrayType::JaggedOffset ||
               shape == BinaryArrayType::RectangularOffset;
    }

    // Returns the offset of the rank, where errors about the whole array are reported.
    std::size_t ReadBinaryArrayHeader(ArrayInfo& array) {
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
            slots = length == 0 ? 0 : (slots > UINT32_MAX ? slots : slots * static_cast<std::uint64_t>(length));
        }
        array.count = static_cast<std::size_t>(slots);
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

    void ReadBinaryArray(std::size_t recordAt, int depth) {
        ClaimObjectId(recordAt);
        ArrayInfo array;
        const std::size_t rankAt = ReadBinaryArrayHeader(array);
        const std::size_t slots = array.count;
        if (array.IsPrimitive()) {
            if (slots > in_.remaining()) throw NrbfError(rankAt, "array passes the end of the stream");
            ReadPrimitiveElements(array.element.primitive, slots, rankAt);
        } else {
            ChargeSlots(slots, rankAt);
            ReadSlots(slots, depth);
        }
    }

    void CheckReferences() const {
        for (const auto& [id, at] : pendingReferences_) {
            if (!building_->ids_.Contains(id)) {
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
            throw NrbfError(1, "root object id " + std::to_string(building_->rootId_) + " is never defined");
        }
    }

    const RecordIndex& index_;
    RecordIndex* building_ = nullptr;
    ByteReader in_;
    int maxDepth_;
    std::size_t slotBudget_ = 0;
    std::vector<Slot>* out_ = nullptr;
    const Layout* visited_ = nullptr;  // visiting: the description of the first class met
    bool libraryZero_ = false;
    std::int32_t nextInPlaceKey_ = std::numeric_limits<std::int32_t>::min();
    // References met before what they name; each is looked up again at the end.
    std::vector<std::pair<std::int32_t, std::uint32_t>> pendingReferences_;
    std::vector<std::pair<std::int32_t, std::uint32_t>> pendingLibraries_;
};

RecordIndex RecordIndex::Build(std::span<const std::uint8_t> bytes, const ReadLimits& limits, Mode mode) {
    if (mode == Mode::Referable) {
        try {
            return BuildIn(bytes, limits, Mode::Referable);
        } catch (const EveryObjectNeeded&) {
        }
    }
    return BuildIn(bytes, limits, Mode::Every);
}

RecordIndex RecordIndex::BuildIn(std::span<const std::uint8_t> bytes, const ReadLimits& limits, Mode mode) {
    RecordIndex index;
    index.mode_ = mode;
    // Offsets are kept in 32 bits.
    if (bytes.size() > UINT32_MAX) throw NrbfError(0, "stream is too large");
    index.bytes_ = bytes;
    // No object record is shorter than this, so the lists never outgrow their room and are never
    // copied while the stream is read (room never filled costs address space, not memory).
    const std::size_t mostObjects = bytes.size() / SHORTEST_OBJECT_RECORD + 1;
    index.objects_.reserve(mostObjects);
    index.ids_.Reserve(mostObjects);
    StreamScanner(index, limits).Build();
    return index;
}

const RecordIndex::Object* RecordIndex::ObjectAt(std::uint32_t recordAt) const {
    const auto found = std::lower_bound(objects_.begin(), objects_.end(), recordAt,
                                        [](const Object& object, std::uint32_t at) { return object.at < at; });
    return found != objects_.end() && found->at == recordAt ? &*found : nullptr;
}

std::int32_t RecordIndex::KeyOf(const Object& object) const {
    const auto place = static_cast<std::uint32_t>(&object - objects_.data());
    const auto fresh = std::lower_bound(freshKeys_.begin(), freshKeys_.end(), place,
                                        [](const auto& entry, std::uint32_t wanted) { return entry.first < wanted; });
    if (fresh != freshKeys_.end() && fresh->first == place) return fresh->second;
    return Int32At(object.at + 1);
}

const Layout* RecordIndex::LayoutAt(std::uint32_t at) const {
    if (TypeAt(at) == RecordType::ClassWithId) {
        const Object* described = Find(Int32At(at + 5));
        return described && described->layout ? &layouts_[described->layout - 1] : nullptr;
    }
    const auto found = std::lower_bound(layouts_.begin(), layouts_.end(), at,
                                        [](const Layout& layout, std::uint32_t recordAt) { return layout.recordAt < recordAt; });
    return found != layouts_.end() && found->recordAt == at ? &*found : nullptr;
}

const Layout& RecordIndex::ClassValues(std::uint32_t at, std::vector<Slot>& out) const {
    return StreamScanner(*this, at).ClassValues(out);
}

RecordIndex::Dimensions RecordIndex::DimensionsOf(const ArrayInfo& array) const {
    return StreamScanner(*this, array.lengthsAt).Dimensions(array);
}

ArrayInfo RecordIndex::Array(std::uint32_t at) const { return StreamScanner(*this, at).Array(); }

std::string_view RecordIndex::Text(std::uint32_t at) const { return StreamScanner(*this, at).Text(); }

Slot RecordIndex::SlotCursor::Next() {
    // The element kind decides how the next element is read; the cursor keeps only the place.
    StreamScanner scanner(*index_, at_);
    const Slot slot = scanner.Element(element_);
    at_ = scanner.offset();
    const std::size_t stands = slot.nullRun > 0 ? slot.nullRun : 1;
    left_ -= std::min(left_, stands);
    return slot;
}

}  // namespace Vantoro::Level::Nrbf
