// Objects already checked are read again by stepping over their values without checks, so a
// value of any length or kind must be stepped over exactly: the value after it reads right.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "hex_fixture.h"
#include "level/nrbf/nrbf_reader.h"

namespace Vantoro::Level::Nrbf {
namespace {

using Testing::HexFixture;

// Names object 1 as the root. The test adds the closing 0B itself, so a case supplies only the
// records between.
constexpr const char* HEADER = "00 i32:1 i32:-1 i32:1 i32:0 ";
// A class without member types, so each member is a record: the odd value, then 7.
constexpr const char* HOLDER = R"(02 i32:1 s"Holder" i32:2 s"odd" s"after" )";

// The hex must define object 1 as a class with the members "odd" and "after", and "after" must be
// the Int32 7. checkOdd receives the graph as well, since the odd value may be a reference that
// needs resolving.
struct WalkCase {
    const char* name;
    std::string hex;
    std::function<void(const Graph&, const Value&)> checkOdd;
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const WalkCase& walk, std::ostream* out) { *out << walk.name; }

class SteppingOver : public testing::TestWithParam<WalkCase> {};

// "after" is checked first because it exposes a wrong step: if the odd value were taken one byte
// too short or too long, the 7 would be read from the wrong place.
TEST_P(SteppingOver, TheValueAfterTheOddOneReadsRight) {
    const Graph graph = NrbfReader::Read(HexFixture::Parse(std::string(HEADER) + GetParam().hex + " 0B"));
    const auto& holder = std::get<ClassObject>(*graph.Root());
    ASSERT_NE(holder.Member("after"), nullptr);
    EXPECT_EQ(*holder.Member("after"), Value(std::int32_t{7}));
    ASSERT_NE(holder.Member("odd"), nullptr);
    GetParam().checkOdd(graph, *holder.Member("odd"));
}

// Returns void because ASSERT_NE leaves the function with a plain return. The expected elements
// must match in type as well as number.
void IsInt32Array(const Graph& graph, const Value& value, const std::vector<Value>& expected) {
    const ArrayObject* array = graph.ArrayAt(value);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->elements, expected);
}

// Each case puts another kind of value before the 7: characters of several lengths,
// length-prefixed text, nested records and arrays.
INSTANTIATE_TEST_SUITE_P(
    Values, SteppingOver,
    testing::Values(
        WalkCase{"TypedCharOfThreeBytesAndDecimal",
                 R"(0C i32:2 s"Lib"
                    05 i32:1 s"Odd" i32:3 s"odd" s"d" s"after" 00 00 00 03 05 08 i32:2
                       E2 82 AC  s"12.75"  i32:7)",
                 [](const Graph& graph, const Value& odd) {
                     // The class declares its member types, so values follow with no record code
                     // between them. The lead byte E2 alone tells that the character takes three
                     // bytes.
                     EXPECT_EQ(odd, Value(Char{"\xE2\x82\xAC"}));
                     // The decimal is stored as text with its own length, so it is a second value
                     // of varying size before the 7.
                     EXPECT_EQ(*std::get<ClassObject>(*graph.Root()).Member("d"), Value(Decimal{"12.75"}));
                 }},
        WalkCase{"CharOfFourBytesWithItsType", std::string(HOLDER) + "08 03 F0 9F 98 80  08 08 i32:7",
                 [](const Graph&, const Value& odd) { EXPECT_EQ(odd, Value(Char{"\xF0\x9F\x98\x80"})); }},
        WalkCase{"LibraryBeforeAClassDescribedInPlace",
                 std::string(HOLDER) + R"(0C i32:3 s"Lib"
                    03 i32:2 s"Game+Thing" i32:1 s"v" i32:3  08 08 i32:5
                    08 08 i32:7)",
                 [](const Graph& graph, const Value& odd) {
                     // The library record takes up no member slot: "odd" must be the class after
                     // it, and stepping over "odd" must cover both records.
                     const ClassObject* thing = graph.ClassAt(odd);
                     ASSERT_NE(thing, nullptr);
                     // The nested 5 has the same form as the outer 7, so stopping too early would
                     // take one for the other.
                     EXPECT_EQ(*thing->Member("v"), Value(std::int32_t{5}));
                 }},
        WalkCase{"PrimitiveArrayInPlace", std::string(HOLDER) + "0F i32:2 i32:3 08 i32:10 i32:20 i32:30  08 08 i32:7",
                 [](const Graph& graph, const Value& odd) {
                     // The step depends on count and element size: 3 values of 4 bytes, or 12
                     // bytes after the array's type code.
                     IsInt32Array(graph, odd, {std::int32_t{10}, std::int32_t{20}, std::int32_t{30}});
                 }},
        WalkCase{"BinaryArrayInPlace", std::string(HOLDER) + "07 i32:2 00 i32:1 i32:2 00 08 i32:10 i32:20  08 08 i32:7",
                 [](const Graph& graph, const Value& odd) { IsInt32Array(graph, odd, {std::int32_t{10}, std::int32_t{20}}); }},
        WalkCase{"ObjectArrayWithANullRunInPlace", std::string(HOLDER) + R"(10 i32:2 i32:4 06 i32:3 s"a" 0D 03  08 08 i32:7)",
                 [](const Graph& graph, const Value& odd) {
                     // Four slots come from only two records, a string and a run of 3 nulls.
                     // Stepping must count slots, or it would take the 7 as an element.
                     const ArrayObject* array = graph.ArrayAt(odd);
                     ASSERT_NE(array, nullptr);
                     ASSERT_EQ(array->elements.size(), 4u);
                     EXPECT_EQ(*graph.StringAt(array->elements[0]), "a");
                     EXPECT_TRUE(std::holds_alternative<Null>(array->elements[3]));
                 }},
        WalkCase{"TextInPlace", std::string(HOLDER) + R"(06 i32:2 s"a text of some length"  08 08 i32:7)",
                 [](const Graph& graph, const Value& odd) { EXPECT_EQ(*graph.StringAt(odd), "a text of some length"); }}),
    [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vantoro::Level::Nrbf
