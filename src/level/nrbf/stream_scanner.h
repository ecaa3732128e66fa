#pragma once
// The one parser of object streams, behind RecordIndex: building, it checks every record and
// fills the index; visiting, it reads an array's header, or steps over an array written in place,
// again from its offset (RecordWalker reads the rest).
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "level/nrbf/byte_reader.h"
#include "level/nrbf/record_index.h"

namespace Vantoro::Level::Nrbf {

class StreamScanner {
public:
    // Thrown to start again with every object indexed.
    struct EveryObjectNeeded {};

    // Building.
    StreamScanner(RecordIndex& index, const ReadLimits& limits);
    // Visiting.
    StreamScanner(const RecordIndex& index, std::uint32_t at);

    void Build();

    // The header of the BinaryArray record at the scanner's place.
    ArrayInfo BinaryArray();

    RecordIndex::Dimensions Dimensions(const ArrayInfo& array);

    // One element at the reader's place: a primitive of the given kind, or a slot record.
    Slot Element(const MemberInfo& element);
    std::uint32_t offset() const { return static_cast<std::uint32_t>(in_.offset()); }

private:
    void ReadHeader();

    void ReadLibrary();

    bool LibraryKnown(std::int32_t id) const { return id == 0 ? libraryZero_ : building_->libraryIds_.Contains(id); }

    // Reads a record that defines an object; false (and nothing consumed) for any other type.
    bool ReadObjectRecord(RecordType type, std::size_t at, int depth);

    // A value written in place that refers to a class of fixed-size numbers only (the vectors,
    // rotations and enumerations of a level, its most numerous records) is stepped over without
    // looking at its values: visiting, they were checked already; building, numbers need no
    // check. Building, one that falls short of any limit takes the general way, which says why.
    bool StepOverNumbersOnly();

    // The description of that kind a metadata id names, or null.
    const Layout* NumbersOnlyLayout(std::int32_t metadataId);

    // The description a metadata id names (as RecordIndex::Object::layout), or 0.
    std::uint32_t DescriptionOf(std::int32_t metadataId);

    // An object is indexed as soon as its id is read: a repeated id is found at once, and a
    // ClassWithId finds its description through the id of any object of the class, even one
    // whose members are still being read. Returns the object's place in the index.
    std::size_t ClaimObjectId(std::size_t recordAt, bool describesNothing = false);

    std::int32_t ReadCount(std::string_view what, std::size_t minimumBytesEach);

    void ReadClass(std::size_t recordAt, bool hasLibrary, bool hasTypes, int depth);

    void ReadClassWithId(std::size_t recordAt, int depth);

    // Booleans are checked one by one, so they take the general way.
    static std::uint32_t FixedSizeOf(std::span<const MemberInfo> members);

    void ReadClassValues(const Layout& layout, int depth);

    void ReadMemberTypes(std::span<MemberInfo> members);

    void ReadAdditionalInfo(MemberInfo& type);

    std::int32_t ReadLibraryReference();

    PrimitiveType ReadPrimitiveCode();

    Slot ReadPrimitive(PrimitiveType type);

    Slot ReadMemberValue(int depth);

    // One record in a value position: a member typed as an object, or an array element.
    Slot ReadSlot(int depth);

    Slot NullRun(std::int64_t count, std::size_t at);

    // A lookup missed an id that an object left out of the index might have had.
    void NeedEveryObject(std::int32_t id) const;

    void ChargeSlots(std::uint64_t slots, std::size_t at, std::string_view what = "array of");

    std::int32_t ReadArrayLength();

    void ReadArraySinglePrimitive(std::size_t recordAt);

    void ReadPrimitiveElements(PrimitiveType type, std::size_t count, std::size_t at);

    void ReadArraySingle(std::size_t recordAt, int depth);

    void ReadSlots(std::size_t count, int depth);

    static bool HasLowerBounds(BinaryArrayType shape);

    // Returns the offset of the rank, where errors about the whole array are reported.
    std::size_t ReadBinaryArrayHeader(ArrayInfo& array);

    void ReadBinaryArray(std::size_t recordAt, int depth);

    void CheckReferences() const;

    const RecordIndex& index_;
    RecordIndex* building_ = nullptr;
    ByteReader in_;
    int maxDepth_;
    std::size_t slotBudget_ = 0;
    bool libraryZero_ = false;
    std::int32_t nextInPlaceKey_ = std::numeric_limits<std::int32_t>::min();
    // References met before what they name; each is looked up again at the end.
    std::vector<std::pair<std::int32_t, std::uint32_t>> pendingReferences_;
    std::vector<std::pair<std::int32_t, std::uint32_t>> pendingLibraries_;
    // Metadata ids already looked up, by id modulo the size: the objects of a level refer to a
    // handful of descriptions, over and over. An id, once defined, names the same description to
    // the end of the stream.
    struct KnownDescription {
        std::int32_t metadataId = 0;
        std::uint32_t layout = 0;  // as RecordIndex::Object::layout
    };
    std::array<KnownDescription, 16> described_{};
};

}  // namespace Vantoro::Level::Nrbf
