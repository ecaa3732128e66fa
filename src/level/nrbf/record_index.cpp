/*
 * Builds the index of a stream's records and answers lookups in it. Building empties the lists
 * handed in, lets a StreamScanner fill them in one pass and returns them; a pass that keeps just
 * the referable objects is repeated in full when the stream turns out to need more. Lookups by
 * offset or place are binary searches, which work because the scanner appends objects, fresh keys
 * and layouts in stream order. Values are read from the bytes again, by a RecordWalker or a
 * visiting StreamScanner put at a stored offset.
 */
#include "level/nrbf/record_index.h"

#include <algorithm>
#include <cstdint>

#include "level/nrbf/list_room.h"
#include "level/nrbf/nrbf_error.h"
#include "level/nrbf/record_walker.h"
#include "level/nrbf/stream_scanner.h"

namespace Vantoro::Level::Nrbf {

namespace {
// A text record of an empty text: type, id, length.
constexpr std::size_t SHORTEST_OBJECT_RECORD = 6;
}  // namespace

RecordIndex RecordIndex::Build(std::span<const std::uint8_t> bytes, const ReadLimits& limits, Mode mode) {
    return Build(bytes, limits, mode, RecordIndex());
}

// EveryObjectNeeded breaks off the Referable pass and is caught here, so callers do not see it,
// while an NrbfError from that pass goes straight through. The lists moved into a broken-off pass
// are lost with it, so the second pass may have to allocate its room anew.
RecordIndex RecordIndex::Build(std::span<const std::uint8_t> bytes, const ReadLimits& limits, Mode mode, RecordIndex&& spent) {
    if (mode == Mode::Referable) {
        try {
            return BuildIn(bytes, limits, Mode::Referable, std::move(spent));
        } catch (const StreamScanner::EveryObjectNeeded&) {
        }
    }
    return BuildIn(bytes, limits, Mode::Every, std::move(spent));
}

void RecordIndex::Empty(std::size_t keepBytes) {
    mode_ = Mode::Every;
    bytes_ = {};
    rootId_ = 0;
    EmptyKeepingRoom(objects_, keepBytes);
    EmptyKeepingRoom(freshKeys_, keepBytes);
    ids_.Empty(keepBytes);
    EmptyKeepingRoom(layouts_, keepBytes);
    EmptyKeepingRoom(members_, keepBytes);
    EmptyKeepingRoom(libraries_, keepBytes);
    libraryIds_.Empty(keepBytes);
}

std::size_t RecordIndex::RoomBytes() const {
    return RoomBytesOf(objects_) + RoomBytesOf(freshKeys_) + ids_.RoomBytes() + RoomBytesOf(layouts_) +
           RoomBytesOf(members_) + RoomBytesOf(libraries_) + libraryIds_.RoomBytes();
}

RecordIndex RecordIndex::BuildIn(std::span<const std::uint8_t> bytes, const ReadLimits& limits, Mode mode, RecordIndex&& spent) {
    RecordIndex index = std::move(spent);
    // Whatever the lists held before, none of it belongs to this stream; their room is kept.
    index.Empty(SIZE_MAX);
    // Set after Empty, which puts the mode back to Every.
    index.mode_ = mode;
    // Offsets are kept in 32 bits.
    if (bytes.size() > UINT32_MAX) throw NrbfError(0, "stream is too large");
    index.bytes_ = bytes;
    // No object record is shorter than this, so the lists never outgrow their room and are never
    // copied while the stream is read (room never filled costs address space, not memory).
    const std::size_t mostObjects = bytes.size() / SHORTEST_OBJECT_RECORD + 1;
    // A stream of 600 bytes gets room for 600 / 6 + 1 = 101 objects.
    index.objects_.reserve(mostObjects);
    index.ids_.Reserve(mostObjects);
    StreamScanner(index, limits).Build();
    index.ids_.Settle();
    return index;
}

// Null when no indexed record starts exactly here, which in Referable mode includes the objects
// left out.
const RecordIndex::Object* RecordIndex::ObjectAt(std::uint32_t recordAt) const {
    const auto found = std::lower_bound(objects_.begin(), objects_.end(), recordAt,
                                        [](const Object& object, std::uint32_t at) { return object.at < at; });
    return found != objects_.end() && found->at == recordAt ? &*found : nullptr;
}

// The object must be an element of objects_ itself, not a copy, because its place is worked out
// from its address.
std::int32_t RecordIndex::KeyOf(const Object& object) const {
    const auto place = static_cast<std::uint32_t>(&object - objects_.data());
    const auto fresh = std::lower_bound(freshKeys_.begin(), freshKeys_.end(), place,
                                        [](const auto& entry, std::uint32_t wanted) { return entry.first < wanted; });
    if (fresh != freshKeys_.end() && fresh->first == place) return fresh->second;
    return Int32At(object.at + 1);
}

const Layout* RecordIndex::LayoutAt(std::uint32_t at) const {
    // The metadata id follows the type byte and the object's own id, hence offset 5. Layout
    // numbers are stored one higher, so 1 means layouts_[0] and 0 means no class description.
    if (TypeAt(at) == RecordType::ClassWithId) {
        const Object* described = Find(Int32At(at + 5));
        return described && described->layout ? &layouts_[described->layout - 1] : nullptr;
    }
    const auto found = std::lower_bound(layouts_.begin(), layouts_.end(), at,
                                        [](const Layout& layout, std::uint32_t recordAt) { return layout.recordAt < recordAt; });
    return found != layouts_.end() && found->recordAt == at ? &*found : nullptr;
}

const Layout& RecordIndex::ClassValues(std::uint32_t at, std::vector<Slot>& out) const {
    return RecordWalker(*this, at).ClassValues(out);
}

RecordIndex::Dimensions RecordIndex::DimensionsOf(const ArrayInfo& array) const {
    return StreamScanner(*this, array.lengthsAt).Dimensions(array);
}

ArrayInfo RecordIndex::Array(std::uint32_t at) const { return RecordWalker(*this, at).Array(); }

std::string_view RecordIndex::Text(std::uint32_t at) const { return RecordWalker(*this, at).Text(); }

Slot RecordIndex::SlotCursor::Next() {
    // The element kind decides how the next element is read; the cursor keeps only the place.
    RecordWalker walker(*index_, at_);
    const Slot slot = walker.Element(element_);
    at_ = walker.offset();
    const std::size_t stands = slot.nullRun > 0 ? slot.nullRun : 1;
    // With 10 slots left, a run of 4 leaves 6. The minimum keeps the unsigned count from wrapping
    // below zero.
    left_ -= std::min(left_, stands);
    return slot;
}

}  // namespace Vantoro::Level::Nrbf
