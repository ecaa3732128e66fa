/*
 * Decodes checked records by moving one offset, at_, through the stream's bytes. Class values and
 * elements come out as slots that say where a value lies, and each step leaves at_ just past what
 * it read, so the next value can follow. An object written in place is stepped over by walking its
 * own values without collecting them, which may recurse into further objects. No bounds are tested
 * here, so a walker must start at an offset the index or an earlier step supplied. Array records
 * in a value position are handed to a StreamScanner.
 */
#include "level/nrbf/record_walker.h"

#include "level/nrbf/nrbf_error.h"
#include "level/nrbf/stream_scanner.h"

namespace Vantoro::Level::Nrbf {

namespace {
// Record type and object id.
constexpr std::uint32_t RECORD_HEAD = 5;
// Record type, object id and metadata id.
constexpr std::uint32_t CLASS_WITH_ID_HEAD = 9;

// Relies on the class record types having neighbouring codes in the enumeration.
constexpr bool IsClassRecord(RecordType type) {
    return type >= RecordType::ClassWithId && type <= RecordType::ClassWithMembersAndTypes;
}
}  // namespace

const Layout& RecordWalker::ClassValues(std::vector<Slot>& out) {
    // at_ is passed twice on purpose: by value as the record's start, and by reference to be moved
    // on to the first value.
    const Layout& layout = DescriptionAt(at_, at_);
    Values(layout, &out);
    return layout;
}

Slot RecordWalker::Element(const MemberInfo& element) {
    return element.kind == BinaryType::Primitive ? Primitive(element.primitive) : SlotRecord();
}

ArrayInfo RecordWalker::Array() {
    const RecordType type = index_.TypeAt(at_);
    // The scanner reads this header from a copy of the place, so at_ stays at the record's start
    // here, unlike for the shapes below.
    if (type == RecordType::BinaryArray) return StreamScanner(index_, at_).BinaryArray();
    ArrayInfo array;
    array.lengthsAt = at_ + RECORD_HEAD;
    array.count = static_cast<std::uint32_t>(Int32(array.lengthsAt));
    // For a record at 100 the length lies at 105 and the elements at 109, or at 110 for
    // primitives, whose type code comes in between.
    array.elementsAt = array.lengthsAt + 4;
    switch (type) {
        case RecordType::ArraySinglePrimitive:
            array.element.kind = BinaryType::Primitive;
            array.element.primitive = static_cast<PrimitiveType>(bytes_[array.elementsAt++]);
            break;
        case RecordType::ArraySingleObject: array.element.kind = BinaryType::ObjectArray; break;
        case RecordType::ArraySingleString: array.element.kind = BinaryType::StringArray; break;
        default: throw NrbfError(at_, "no array record here");
    }
    at_ = array.elementsAt;
    return array;
}

std::string_view RecordWalker::Text() {
    at_ += RECORD_HEAD;
    const std::uint32_t length = LengthPrefix();
    const std::string_view text(reinterpret_cast<const char*>(bytes_ + at_), length);
    at_ += length;
    return text;
}

const Layout& RecordWalker::DescriptionAt(std::uint32_t at, std::uint32_t& valuesAt) const {
    if (index_.TypeAt(at) == RecordType::ClassWithId) {
        valuesAt = at + CLASS_WITH_ID_HEAD;
        // Find's result is used untested because the checking pass refuses a ClassWithId whose
        // metadata id names no described object.
        return index_.layouts()[index_.Find(Int32(at + RECORD_HEAD))->layout - 1];
    }
    const Layout& layout = *index_.LayoutAt(at);
    valuesAt = layout.valuesAt;
    return layout;
}

void RecordWalker::Values(const Layout& layout, std::vector<Slot>* out) {
    const auto members = index_.Members(layout);
    // The offsets follow from the sizes alone: three Single values at 40 give slots at 40, 44 and
    // 48 and end at 52. Without `out`, one jump by fixedSize reaches the same end.
    if (layout.fixedSize != 0) {
        for (std::size_t i = 0; out && i < members.size(); ++i) {
            out->push_back({Slot::Kind::Primitive, members[i].primitive, 0, at_, 0});
            at_ += static_cast<std::uint32_t>(FixedPrimitiveSize(members[i].primitive));
        }
        if (!out) at_ += layout.fixedSize;
        return;
    }
    for (const MemberInfo& member : members) {
        const Slot slot = layout.hasMemberTypes && member.kind == BinaryType::Primitive ? Primitive(member.primitive) : SlotRecord();
        if (out) out->push_back(slot);
    }
}

Slot RecordWalker::Primitive(PrimitiveType type) {
    // Made before at_ moves, so the slot points at the value's first byte; for a Decimal that is
    // its length prefix.
    const Slot slot{Slot::Kind::Primitive, type, 0, at_, 0};
    switch (type) {
        case PrimitiveType::Char: {
            const std::uint8_t lead = bytes_[at_];
            // The lead byte of a UTF-8 sequence tells its length: 0x41 stands alone, 0xC3 starts
            // two bytes and 0xE2 three.
            at_ += lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
            break;
        }
        case PrimitiveType::Decimal: {
            const std::uint32_t length = LengthPrefix();
            at_ += length;
            break;
        }
        default: at_ += static_cast<std::uint32_t>(FixedPrimitiveSize(type));
    }
    return slot;
}

Slot RecordWalker::SlotRecord() {
    for (;;) {
        const std::uint32_t at = at_;
        const auto type = static_cast<RecordType>(bytes_[at_++]);
        switch (type) {
            // A library record may stand before the value that needs it and fills no slot itself,
            // so the loop goes on to the next record.
            case RecordType::BinaryLibrary: {
                at_ += 4;
                const std::uint32_t nameLength = LengthPrefix();
                at_ += nameLength;
                continue;
            }
            case RecordType::MemberPrimitiveTyped: {
                const auto primitive = static_cast<PrimitiveType>(bytes_[at_++]);
                return Primitive(primitive);
            }
            case RecordType::MemberReference:
                at_ += 4;
                return {Slot::Kind::Reference, PrimitiveType::None, 0, at, Int32(at + 1)};
            // A default slot is Null with nullRun 0, which counts as one empty slot.
            case RecordType::ObjectNull: return {};
            case RecordType::ObjectNullMultiple256:
                at_ += 1;
                return {Slot::Kind::Null, PrimitiveType::None, bytes_[at + 1], at, 0};
            case RecordType::ObjectNullMultiple:
                at_ += 4;
                return {Slot::Kind::Null, PrimitiveType::None, static_cast<std::uint32_t>(Int32(at + 1)), at, 0};
            default:
                StepOverRecord(at);
                return {Slot::Kind::InPlace, PrimitiveType::None, 0, at, 0};
        }
    }
}

void RecordWalker::StepOverRecord(std::uint32_t recordAt) {
    const RecordType type = index_.TypeAt(recordAt);
    if (type == RecordType::BinaryObjectString) {
        at_ = recordAt;
        Text();
    } else if (IsClassRecord(type)) {
        // Recurses through Values and SlotRecord, as deep as the records nest; the checking pass
        // has already held that to its depth limit.
        Values(DescriptionAt(recordAt, at_), nullptr);
    } else {
        StreamScanner scanner(index_, recordAt);
        // A default MemberInfo has kind Object, so the scanner reads one whole record, type byte
        // included.
        scanner.Element(MemberInfo{});
        at_ = scanner.offset();
    }
}

// Seven bits a byte, lowest first, with the top bit set while more follow: 0xAC 0x02 gives 44 + (2
// << 7) = 300.
std::uint32_t RecordWalker::LengthPrefix() {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t part = bytes_[at_++];
        length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
        if ((part & 0x80) == 0) return length;
    }
}

}  // namespace Vantoro::Level::Nrbf
