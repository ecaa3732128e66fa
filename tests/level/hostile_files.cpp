/*
 * Generates the costly level files for the bounds tests. Three builders write an NRBF stream
 * record by record, from Header to MessageEnd, and FileOf compresses and wraps it. ManyKeyTable
 * goes through the normal saver instead, and LzfBomb compresses plain zeros with no records
 * inside. Records refer to each other by id, and Header names id 1 as the root, so each
 * handwritten stream must give that id to an object.
 */
#include "hostile_files.h"

#include <string>

#include "level/binary_saver.h"
#include "level/lzf/lzf_block.h"
#include "level/nrbf/byte_writer.h"
#include "level/nrbf/nrbf_enums.h"

namespace Vantoro::Level::Testing {

namespace {

using Nrbf::ByteWriter;
using Nrbf::RecordType;

void Record(ByteWriter& out, RecordType type) { out.U8(static_cast<std::uint8_t>(type)); }

// Seventeen bytes: the record type, root id 1, header id -1 and version 1.0.
void Header(ByteWriter& out) {
    Record(out, RecordType::SerializedStreamHeader);
    out.I32(1);
    out.I32(-1);
    out.I32(1);
    out.I32(0);
}

std::vector<std::uint8_t> FileOf(const ByteWriter& payload) {
    return BinarySaver::WrapOuter(LzfBlock::Compress(payload.Content()));
}

}  // namespace

std::vector<std::uint8_t> HostileFiles::ManyKeyTable(int keys) {
    LevelClass level;
    level.name = "Keys";
    LevelObject object("Mover", MyVector(0, 0, 0), MyQuaternion(0, 0, 0, 1), false, 0.0f, ObjectType::Standard, 1,
                       LevelObjectLayer::Mid);
    object.data.emplace();
    // The bounds test relies on each value being its key's number: key99999 holds 99999.
    for (int k = 0; k < keys; ++k) object.data->Set("key" + std::to_string(k), k);
    level.levelObjects.push_back(std::move(object));
    return BinarySaver::ToFileBytes(level);
}

std::vector<std::uint8_t> HostileFiles::NullRunAmplifier(int arrays) {
    constexpr std::int32_t SLOTS = 100000;
    ByteWriter out;
    Header(out);
    Record(out, RecordType::ArraySingleObject);
    out.I32(1);
    out.I32(arrays);
    for (int i = 0; i < arrays; ++i) {
        Record(out, RecordType::ArraySingleObject);
        // Id 1 is the root array, so the inner arrays start at 2. Each takes 14 bytes yet declares
        // 100,000 slots.
        out.I32(i + 2);
        out.I32(SLOTS);
        Record(out, RecordType::ObjectNullMultiple);
        // The run fills the array exactly, so the lengths agree and only the amount can be
        // refused.
        out.I32(SLOTS);
    }
    Record(out, RecordType::MessageEnd);
    return FileOf(out);
}

std::vector<std::uint8_t> HostileFiles::MemberCountAmplifier(int members, int objects) {
    ByteWriter out;
    Header(out);
    Record(out, RecordType::BinaryLibrary);
    out.I32(2);
    out.LengthPrefixedString("L");
    Record(out, RecordType::ArraySingleObject);
    out.I32(1);
    // One slot more than `objects`, because the class record below carries the first instance
    // itself.
    out.I32(objects + 1);
    Record(out, RecordType::ClassWithMembersAndTypes);
    out.I32(3);
    out.LengthPrefixedString("C");
    out.I32(members);
    // An empty name is a single length byte, so a member costs four bytes in this record: name,
    // kind, primitive type and value.
    for (int m = 0; m < members; ++m) out.LengthPrefixedString("");
    for (int m = 0; m < members; ++m) out.U8(static_cast<std::uint8_t>(Nrbf::BinaryType::Primitive));
    for (int m = 0; m < members; ++m) out.U8(static_cast<std::uint8_t>(Nrbf::PrimitiveType::Boolean));
    out.I32(2);
    for (int m = 0; m < members; ++m) out.U8(0);
    for (int i = 0; i < objects; ++i) {
        Record(out, RecordType::ClassWithId);
        // Ids 1 to 3 belong to the root, the library and the first instance; the 3 written next
        // points back to that instance's class layout.
        out.I32(i + 4);
        out.I32(3);
        for (int m = 0; m < members; ++m) out.U8(0);
    }
    Record(out, RecordType::MessageEnd);
    return FileOf(out);
}

std::vector<std::uint8_t> HostileFiles::ObjectFlood(int count) {
    ByteWriter out;
    Header(out);
    for (int i = 0; i < count; ++i) {
        Record(out, RecordType::BinaryObjectString);
        out.I32(i + 1);
        out.LengthPrefixedString("");
    }
    Record(out, RecordType::MessageEnd);
    return FileOf(out);
}

// An LZF back reference covers at most 264 bytes with 3, so 64 MiB of zeros shrinks to no less
// than about 760 KB.
std::vector<std::uint8_t> HostileFiles::LzfBomb(std::size_t zeros) {
    return BinarySaver::WrapOuter(LzfBlock::Compress(std::vector<std::uint8_t>(zeros, 0)));
}

}  // namespace Vantoro::Level::Testing
