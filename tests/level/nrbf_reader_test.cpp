// The reader is general: streams the level files never use must read into the right graph.
#include <gtest/gtest.h>

#include "hex_fixture.h"
#include "level/nrbf/byte_writer.h"
#include "level/nrbf/nrbf_error.h"
#include "level/nrbf/nrbf_reader.h"
#include "level/nrbf/nrbf_writer.h"

namespace Vantoro::Level::Nrbf {
namespace {

using Testing::HexFixture;

// The header record names object 1 as the root, so each stream built on it must define an object
// with id 1 for Root() to find.
constexpr const char* HEADER = "00 i32:1 i32:-1 i32:1 i32:0 ";

// The parsed bytes are destroyed when this returns, so the checks hold only if the graph never
// points into them. A malformed stream leaves here as an exception, which the refusal test relies
// on.
Graph ReadHex(const std::string& hex) {
    const auto bytes = HexFixture::Parse(hex);
    return NrbfReader::Read(bytes);
}

TEST(NrbfReader, ClassesWithoutMemberTypesReadEachMemberAsARecord) {
    // A class without types whose members are a typed primitive, a forward reference, and a
    // library record placed just before the nested class that needs it.
    const Graph graph = ReadHex(std::string(HEADER) + R"(
        02 i32:1 s"Pair" i32:2 s"first" s"second"      # SystemClassWithMembers
           08 08 i32:42                                # MemberPrimitiveTyped Int32
           09 i32:2                                    # forward reference
        0C i32:3 s"Lib"
        03 i32:2 s"Game+Thing" i32:1 s"v" i32:3        # ClassWithMembers, library 3
           06 i32:4 s"hi"
        0B)");
    // std::get throws if the root is of another kind, so the cast is itself a check.
    const auto& pair = std::get<ClassObject>(*graph.Root());
    EXPECT_EQ(pair.layout->name, "Pair");
    EXPECT_FALSE(pair.layout->hasMemberTypes);
    EXPECT_EQ(std::get<std::int32_t>(*pair.Member("first")), 42);
    // "second" holds only a reference to id 2, whose record comes after the root's. ClassAt has to
    // resolve it once the whole stream is read.
    const ClassObject* thing = graph.ClassAt(*pair.Member("second"));
    ASSERT_NE(thing, nullptr);
    // The library record stands between two objects and is no object itself. Its id 3 must still
    // be known when the class after it names it.
    EXPECT_EQ(graph.libraries.at(thing->layout->libraryId), "Lib");
    EXPECT_EQ(*graph.StringAt(*thing->Member("v")), "hi");
}

// Fifteen slots hold one value of each kind, each led by 08 and its type code. Kinds differ in
// length, from one byte to a length-prefixed text, so a kind read at the wrong length would spoil
// those after it.
TEST(NrbfReader, ReadsEveryPrimitiveKindWithItsExactType) {
    const Graph graph = ReadHex(std::string(HEADER) + R"(
        10 i32:1 i32:15
          08 01 01                 # Boolean
          08 02 FF                 # Byte
          08 03 C3 A9              # Char, two-byte UTF-8
          08 05 s"1.5"             # Decimal
          08 06 00 00 00 00 00 00 F8 3F    # Double 1.5
          08 07 FE FF              # Int16 -2
          08 08 i32:-3             # Int32
          08 09 FC FF FF FF FF FF FF FF    # Int64 -4
          08 0A FB                 # SByte -5
          08 0B f32:6.5            # Single
          08 0C 07 00 00 00 00 00 00 00    # TimeSpan
          08 0D 08 00 00 00 00 00 00 40    # DateTime with a kind
          08 0E 09 00              # UInt16
          08 0F i32:10             # UInt32
          08 10 0B 00 00 00 00 00 00 00    # UInt64
        0B)");
    const auto& array = std::get<ArrayObject>(*graph.Root());
    // Equality of these values includes the type held: an Int16 -2 read as an Int32 -2 would fail.
    // The bytes are little-endian, so FE FF is -2, and the DateTime ending in 40 is
    // 0x4000000000000008, its kind still in the top bits.
    const std::vector<Value> expected = {true, std::uint8_t{255}, Char{"\xC3\xA9"}, Decimal{"1.5"}, 1.5,
                                         std::int16_t{-2}, std::int32_t{-3}, std::int64_t{-4}, std::int8_t{-5}, 6.5f,
                                         TimeSpan{7}, DateTime{0x4000000000000008ull}, std::uint16_t{9},
                                         std::uint32_t{10}, std::uint64_t{11}};
    EXPECT_EQ(array.elements, expected);
}

// The root holds references 2, 3 and 4, each defined later as a binary array of another shape.
// Only the offset array carries a lower bound after its length.
TEST(NrbfReader, ReadsRectangularJaggedAndOffsetArrays) {
    const Graph graph = ReadHex(std::string(HEADER) + R"(
        10 i32:1 i32:3 09 i32:2 09 i32:3 09 i32:4
        07 i32:2 02 i32:2 i32:2 i32:3 00 08 i32:1 i32:2 i32:3 i32:4 i32:5 i32:6   # Int32[2,3]
        07 i32:3 01 i32:1 i32:2 07 08 09 i32:5 0A                               # Int32[][2]
        07 i32:4 03 i32:1 i32:2 i32:10 01 06 i32:6 s"a" 06 i32:7 s"b"             # string[10..11]
        0F i32:5 i32:1 08 i32:9
        0B)");
    const auto& top = std::get<ArrayObject>(*graph.Root());
    const ArrayObject* rectangular = graph.ArrayAt(top.elements[0]);
    ASSERT_NE(rectangular, nullptr);
    EXPECT_EQ(rectangular->shape, BinaryArrayType::Rectangular);
    EXPECT_EQ(rectangular->lengths, (std::vector<std::int32_t>{2, 3}));
    // Elements lie in one flat list whatever the rank, so 2 rows of 3 give 6; the shape survives
    // only in lengths.
    EXPECT_EQ(rectangular->elements.size(), 6u);
    const ArrayObject* jagged = graph.ArrayAt(top.elements[1]);
    ASSERT_NE(jagged, nullptr);
    EXPECT_EQ(jagged->element.kind, BinaryType::PrimitiveArray);
    // The inner array has id 5 and comes last in the stream, so this follows two forward
    // references: root to 3, then 3 to 5.
    EXPECT_EQ(graph.ArrayAt(jagged->elements[0])->elements[0], Value(std::int32_t{9}));
    EXPECT_TRUE(std::holds_alternative<Null>(jagged->elements[1]));
    const ArrayObject* offset = graph.ArrayAt(top.elements[2]);
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->lowerBounds, std::vector<std::int32_t>{10});
    // The lower bound is kept beside the elements and does not shift them: position 1 in the list
    // is index 11 of the stored array.
    EXPECT_EQ(*graph.StringAt(offset->elements[1]), "b");
}

// The slots add up as 1 string, a run of 300 with a four-byte count, a run of 2 with a one-byte
// count and a single null: 304. A run that filled one slot too few or too many would leave the
// array unfinished or overfull.
TEST(NrbfReader, NullRunsFillTheirSlots) {
    const Graph graph = ReadHex(std::string(HEADER) + R"(
        11 i32:1 i32:304  06 i32:2 s"x"  0E i32:300  0D 02  0A  0B)");
    const auto& array = std::get<ArrayObject>(*graph.Root());
    ASSERT_EQ(array.elements.size(), 304u);
    EXPECT_EQ(*graph.StringAt(array.elements[0]), "x");
    for (std::size_t i = 1; i < 304; ++i) EXPECT_TRUE(std::holds_alternative<Null>(array.elements[i])) << i;
}

TEST(NrbfReader, StopsAtMessageEndAndIgnoresWhatFollows) {
    // The first 0B ends the message. The FF after it is no record type, so a reader that went on
    // would fail.
    const Graph graph = ReadHex(std::string(HEADER) + "06 i32:1 s\"ok\" 0B 0B FF FF 12 00 00");
    EXPECT_EQ(*graph.StringAt(Reference{1}), "ok");
}

TEST(NrbfReader, ValuesWrittenInPlaceMayRepeatAnIdWithoutShadowingEachOther) {
    // Two in-place records share the negative id -5 (the second reuses the first's metadata).
    const Graph graph = ReadHex(std::string(HEADER) + R"(
        10 i32:1 i32:2
          0C i32:3 s"Lib"
          03 i32:-5 s"Game+Pair" i32:1 s"v" i32:3  08 08 i32:10
          01 i32:-5 i32:-5                         08 08 i32:20
        0B)");
    // Looking both values up by -5 would give the same object twice. The slots must lead to two
    // objects, so 10 and 20 both survive.
    const auto& array = std::get<ArrayObject>(*graph.Root());
    ASSERT_EQ(array.elements.size(), 2u);
    const ClassObject* first = graph.ClassAt(array.elements[0]);
    const ClassObject* second = graph.ClassAt(array.elements[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::get<std::int32_t>(*first->Member("v")), 10);
    EXPECT_EQ(std::get<std::int32_t>(*second->Member("v")), 20);
}

TEST(NrbfReader, ATopLevelObjectIdDefinedTwiceIsRefused) {
    // Both strings claim id 2, and a reference to 2 could then mean either, so the read throws
    // instead of choosing one.
    EXPECT_THROW(ReadHex(std::string(HEADER) + R"(10 i32:1 i32:2  06 i32:2 s"a"  06 i32:2 s"b"  0B)"), NrbfError);
}

// A list of lists and a dictionary-shaped graph, as the save game's older file stores them,
// written by the general writer and read back unchanged.
TEST(NrbfRoundTrip, NestedListsAndDictionaryEntriesSurvive) {
    // The graph is built from the inside out: each object is added before the one that refers to
    // it, since Add hands back the reference its holder needs.
    Graph graph;
    const std::int32_t library = graph.AddLibrary("Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    auto entryLayout = std::make_shared<ClassLayout>(ClassLayout{
        "Pair", library, {"key", "value"}, {MemberType::Of(BinaryType::String), MemberType::Primitive(PrimitiveType::Int32)}, true});
    // Library id 0 marks a class that belongs to no library record, unlike the entry layout above,
    // which carries the id AddLibrary returned.
    auto listLayout = std::make_shared<ClassLayout>(ClassLayout{
        "List", 0, {"_items", "_size"}, {MemberType::Of(BinaryType::ObjectArray), MemberType::Primitive(PrimitiveType::Int32)}, true});
    // Makes a list as two objects, a backing array and a class whose _items refers to it and whose
    // _size repeats its length.
    auto makeList = [&](std::vector<Value> items) {
        // Taken before the move below, after which the length of items can no longer be relied on.
        const auto size = static_cast<std::int32_t>(items.size());
        ArrayObject array;
        array.lengths = {size};
        array.elements = std::move(items);
        return graph.Add(ClassObject{listLayout, {graph.Add(std::move(array)), size}});
    };
    // The entries share the key text but hold 1 and 2, so the values show that the right entry was
    // reached.
    Value inner = makeList({graph.Add(ClassObject{entryLayout, {std::string("a"), std::int32_t{1}}}),
                            graph.Add(ClassObject{entryLayout, {std::string("a"), std::int32_t{2}}})});
    // The same reference goes in twice, to show that writing neither copies the inner list nor
    // splits it in two.
    Value outer = makeList({inner, inner, Null{}});
    // The outer list is added last, so the root has to be named explicitly.
    graph.rootId = std::get<Reference>(outer).id;

    ByteWriter stream;
    NrbfWriter::Write(graph, stream);
    const Graph read = NrbfReader::Read(stream.Content());

    const auto* outerList = std::get_if<ClassObject>(read.Root());
    ASSERT_NE(outerList, nullptr);
    const ArrayObject* outerItems = read.ArrayAt(*outerList->Member("_items"));
    ASSERT_EQ(outerItems->elements.size(), 3u);
    // Both elements are references, and they compare equal only if they carry the same id.
    EXPECT_EQ(outerItems->elements[0], outerItems->elements[1]) << "a shared list stays one object";
    const ArrayObject* innerItems = read.ArrayAt(*read.ClassAt(outerItems->elements[0])->Member("_items"));
    const ClassObject* second = read.ClassAt(innerItems->elements[1]);
    EXPECT_EQ(*read.StringAt(*second->Member("key")), "a");
    EXPECT_EQ(std::get<std::int32_t>(*second->Member("value")), 2);
    // Compared by name through each graph's own id, so the check still holds if the writer numbers
    // libraries differently.
    EXPECT_EQ(read.libraries.at(second->layout->libraryId), graph.libraries.at(library));
}

}  // namespace
}  // namespace Vantoro::Level::Nrbf
