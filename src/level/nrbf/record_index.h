#pragma once
// Where every object of a stream sits, found by one checking pass over the stream: each record
// is read once with every check the format needs (lengths against the bytes left, nesting,
// budgets, ids, references, libraries) and only its offset and class description are kept.
// Readers then visit the objects they need straight from the bytes, so reading a level costs a
// few flat arrays per stream instead of a node per record. Texts are views into the bytes, which
// must outlive the index.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "level/nrbf/id_table.h"
#include "level/nrbf/nrbf_enums.h"
#include "level/nrbf/read_limits.h"

namespace Vantoro::Level::Nrbf {

// How a member or an array element is typed (class names as views into the stream).
struct MemberInfo {
    std::string_view name;
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;
    std::string_view className;
    std::int32_t libraryId = 0;
};

// One class description record; every later object of the class shares it.
struct Layout {
    std::uint32_t recordAt = 0;  // where the describing record starts
    std::uint32_t valuesAt = 0;  // where its own object's values start
    std::string_view name;
    std::int32_t libraryId = 0;  // 0 for a system class
    bool hasMemberTypes = true;
    std::uint32_t firstMember = 0;
    std::uint32_t memberCount = 0;
    // The bytes of an object's values when every member is a number of fixed size (vectors,
    // rotations, enumerations), else 0: such objects are read without looking at each value.
    std::uint32_t fixedSize = 0;
};

// One value position as stored: a primitive (its bytes at `at`), an empty slot or run of them, a
// reference by id, or an object record written in place at `at`.
struct Slot {
    enum class Kind : std::uint8_t { Null, Primitive, Reference, InPlace };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    std::uint32_t nullRun = 0;  // empty slots stood for (0: one value)
    std::uint32_t at = 0;
    std::int32_t id = 0;
};

// An array's header, read again from the stream when it is visited. The lengths of every
// dimension (and lower bounds) stay in the stream: RecordIndex::Dimensions reads them.
struct ArrayInfo {
    BinaryArrayType shape = BinaryArrayType::Single;
    std::int32_t rank = 1;
    std::uint32_t lengthsAt = 0;
    MemberInfo element;
    std::size_t count = 0;  // slots, every dimension multiplied
    std::uint32_t elementsAt = 0;
    bool IsPrimitive() const { return element.kind == BinaryType::Primitive; }
    bool IsByteArray() const { return IsPrimitive() && element.primitive == PrimitiveType::Byte; }
};

class RecordIndex {
public:
    struct Object {
        std::uint32_t at = 0;      // where its record starts
        std::uint32_t layout = 0;  // index + 1 into layouts() for a class object, else 0
    };

    enum class Mode {
        Every,      // every object, as a reader of any stream needs
        Referable,  // every object a reference or a ClassWithId can name in a writer's stream
    };
    // Throws NrbfError naming the offset of the first fault. The two modes accept and refuse
    // the same streams.
    static RecordIndex Build(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {}, Mode mode = Mode::Every);
    // The same, in the lists of an index no longer needed: a reader of stream after stream then
    // writes into memory it already holds instead of pages fresh from the system.
    static RecordIndex Build(std::span<const std::uint8_t> bytes, const ReadLimits& limits, Mode mode, RecordIndex&& spent);
    // Forgets the stream, keeping the room of each list that holds at most `keepBytes`, so what
    // is kept for the next stream stays bounded whatever this one was.
    void Empty(std::size_t keepBytes);
    // The room the lists hold, in bytes.
    std::size_t RoomBytes() const;

    std::span<const std::uint8_t> bytes() const { return bytes_; }
    std::int32_t rootId() const { return rootId_; }
    // The first object the stream gave this id, or null.
    const Object* Find(std::int32_t id) const {
        const std::uint32_t index = ids_.IndexOf(id);
        return index != IdTable::ABSENT ? &objects_[index] : nullptr;
    }
    // The objects indexed, in the order the stream defines them (which is also the order of
    // offsets).
    const std::vector<Object>& objects() const { return objects_; }
    const Object* ObjectAt(std::uint32_t recordAt) const;
    // The id the object is found by: its own, or a fresh one for an in-place value that repeats
    // an id taken before.
    std::int32_t KeyOf(const Object& object) const;
    const std::vector<Layout>& layouts() const { return layouts_; }
    std::span<const MemberInfo> Members(const Layout& layout) const {
        return std::span<const MemberInfo>(members_).subspan(layout.firstMember, layout.memberCount);
    }
    const std::vector<std::pair<std::int32_t, std::string_view>>& libraries() const { return libraries_; }

    // Visiting, for readers. The record at `at` must be an indexed object record.
    RecordType TypeAt(std::uint32_t at) const { return static_cast<RecordType>(bytes_[at]); }
    const Layout* LayoutAt(std::uint32_t at) const;
    // The member values of the class object whose record starts at `at`, appended to `out`;
    // returns its class description.
    const Layout& ClassValues(std::uint32_t at, std::vector<Slot>& out) const;
    ArrayInfo Array(std::uint32_t at) const;
    struct Dimensions {
        std::vector<std::int32_t> lengths;
        std::vector<std::int32_t> lowerBounds;  // only for the offset shapes
    };
    Dimensions DimensionsOf(const ArrayInfo& array) const;
    std::string_view Text(std::uint32_t at) const;
    // The elements of an array, one at a time (a run of empty slots comes as one).
    class SlotCursor {
    public:
        Slot Next();
        bool AtEnd() const { return left_ == 0; }

    private:
        friend class RecordIndex;
        SlotCursor(const RecordIndex& index, const ArrayInfo& array)
            : index_(&index), element_(array.element), at_(array.elementsAt), left_(array.count) {}
        const RecordIndex* index_;
        MemberInfo element_;
        std::uint32_t at_;
        std::size_t left_;
    };
    // Elements of any array: primitives come as primitive slots.
    SlotCursor Slots(const ArrayInfo& array) const { return SlotCursor(*this, array); }

    // Primitive values, read from where a slot or an array element says.
    // Inline: a level's numbers are read this way, hundreds of thousands of times.
    std::int32_t Int32At(std::uint32_t at) const {
        std::uint32_t value = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&value, bytes_.data() + at, sizeof(value));
        } else {
            for (int i = 3; i >= 0; --i) value = (value << 8) | bytes_[at + i];
        }
        return static_cast<std::int32_t>(value);
    }
    float SingleAt(std::uint32_t at) const { return std::bit_cast<float>(Int32At(at)); }
    bool BooleanAt(std::uint32_t at) const { return bytes_[at] != 0; }

private:
    friend class StreamScanner;

    static RecordIndex BuildIn(std::span<const std::uint8_t> bytes, const ReadLimits& limits, Mode mode, RecordIndex&& spent);

    Mode mode_ = Mode::Every;
    std::span<const std::uint8_t> bytes_;
    std::int32_t rootId_ = 0;
    std::vector<Object> objects_;
    // (place in objects_, key) of the in-place values that repeat an id, in order.
    std::vector<std::pair<std::uint32_t, std::int32_t>> freshKeys_;
    IdTable ids_;
    std::vector<Layout> layouts_;
    std::vector<MemberInfo> members_;
    std::vector<std::pair<std::int32_t, std::string_view>> libraries_;
    IdTable libraryIds_;
};

}  // namespace Vantoro::Level::Nrbf
