// The level reader indexes only the objects a writer's stream can name, and must still accept,
// refuse and read every stream exactly as the full index does.
#include <gtest/gtest.h>

#include <ostream>

#include "hex_fixture.h"
#include "level/binary_saver.h"
#include "level/nrbf/nrbf_error.h"
#include "level/nrbf/nrbf_reader.h"
#include "level/nrbf/record_index.h"
#include "varied_level.h"

namespace Vantoro::Level::Nrbf {
namespace {

using Testing::HexFixture;

constexpr const char* HEADER = "00 i32:1 i32:-1 i32:1 i32:0 ";
// An array of three values written in place: the first describes its class, the next two
// refer to a description by metadata id.
std::string InPlaceValues(const std::string& thirdMetadata, const std::string& extraElement = "") {
    return std::string(HEADER) + "10 i32:1 i32:" + (extraElement.empty() ? "3" : "4") + R"(
          0C i32:3 s"Lib"
          03 i32:-5 s"Game+Pair" i32:1 s"v" i32:3  08 08 i32:10
          01 i32:-6 i32:-5                         08 08 i32:20
          01 i32:-7 i32:)" + thirdMetadata + "  08 08 i32:30 " + extraElement + " 0B";
}

std::vector<std::int32_t> ValuesOf(const RecordIndex& index) {
    std::vector<std::int32_t> values;
    const ArrayInfo array = index.Array(index.Find(index.rootId())->at);
    for (auto cursor = index.Slots(array); !cursor.AtEnd();) {
        const Slot element = cursor.Next();
        const std::uint32_t at = element.kind == Slot::Kind::InPlace ? element.at : index.Find(element.id)->at;
        std::vector<Slot> members;
        index.ClassValues(at, members);
        values.push_back(index.Int32At(members.at(0).at));
    }
    return values;
}

struct IndexCase {
    const char* name;
    std::string hex;
    std::vector<std::int32_t> values;  // empty: refused
};
void PrintTo(const IndexCase& c, std::ostream* out) { *out << c.name; }

class IndexModes : public testing::TestWithParam<IndexCase> {};

// An index of a level with ids of both signs over the range the cases use, handed on as it is: a
// stream built in its lists must be read as if they had never held anything.
RecordIndex SpentIndex(const std::vector<std::uint8_t>& payload) { return RecordIndex::Build(payload, {}, RecordIndex::Mode::Every); }

TEST_P(IndexModes, AcceptRefuseAndReadAlike) {
    const auto bytes = HexFixture::Parse(GetParam().hex);
    const auto earlier = BinarySaver::SerializeToByteArray(Testing::VariedLevel());
    for (const auto mode : {RecordIndex::Mode::Every, RecordIndex::Mode::Referable}) {
        if (GetParam().values.empty()) {
            EXPECT_THROW(RecordIndex::Build(bytes, {}, mode), NrbfError);
            EXPECT_THROW(RecordIndex::Build(bytes, {}, mode, SpentIndex(earlier)), NrbfError);
            continue;
        }
        EXPECT_EQ(ValuesOf(RecordIndex::Build(bytes, {}, mode)), GetParam().values);
        EXPECT_EQ(ValuesOf(RecordIndex::Build(bytes, {}, mode, SpentIndex(earlier))), GetParam().values);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, IndexModes,
    testing::Values(IndexCase{"MetadataOfTheDescription", InPlaceValues("-5"), {10, 20, 30}},
                    IndexCase{"MetadataOfAValueWithoutDescription", InPlaceValues("-6"), {10, 20, 30}},
                    IndexCase{"ReferenceToAValueWithoutDescription", InPlaceValues("-5", "09 i32:-6"), {10, 20, 30, 20}},
                    IndexCase{"MetadataNobodyDefines", InPlaceValues("-8"), {}},
                    IndexCase{"ReferenceNobodyDefines", InPlaceValues("-5", "09 i32:-9"), {}}),
    [](const testing::TestParamInfo<IndexCase>& info) { return std::string(info.param.name); });

TEST(IndexModes, TheGraphOfEveryObjectKeepsTheValuesWithoutADescription) {
    const Graph graph = NrbfReader::Read(HexFixture::Parse(InPlaceValues("-6", "09 i32:-6")));
    const auto& array = std::get<ArrayObject>(*graph.Root());
    ASSERT_EQ(array.elements.size(), 4u);
    EXPECT_EQ(std::get<std::int32_t>(graph.ClassAt(array.elements[3])->values.at(0)), 20);
    EXPECT_EQ(graph.objects.size(), 4u);
}

// Values of numbers only written in place are stepped over while the index of a writer's stream
// is built, still paying for their object and their members: a stream that runs out of room on
// one is refused with the same message whichever way the index is built.
TEST(IndexModes, AValueInPlaceBeyondTheBudgetIsRefusedAlike) {
    // The array costs 1 + 3 slots, the described value 1 + 3, each later value 1 + 3: 16 in all.
    const auto bytes = HexFixture::Parse(std::string(HEADER) + R"(10 i32:1 i32:3
          0C i32:3 s"Lib"
          05 i32:-5 s"Game+V" i32:3 s"x" s"y" s"z" 00 00 00 0B 0B 0B i32:3  f32:1 f32:2 f32:3
          01 i32:-6 i32:-5  f32:4 f32:5 f32:6
          01 i32:-7 i32:-5  f32:7 f32:8 f32:9
        0B)");
    const struct {
        std::size_t slots;
        const char* refusal;  // null: accepted
    } budgets[] = {{16, nullptr}, {15, "object of 3 slots exceeds what this stream can hold"}, {12, "more objects than this stream can hold"}};
    for (const auto& budget : budgets) {
        ReadLimits limits;
        limits.baseSlots = budget.slots;
        limits.slotsPerInputByte = 0;
        std::string refusals[2];
        for (const auto mode : {RecordIndex::Mode::Every, RecordIndex::Mode::Referable}) {
            try {
                RecordIndex::Build(bytes, limits, mode);
            } catch (const NrbfError& error) {
                refusals[mode == RecordIndex::Mode::Referable] = error.what();
            }
        }
        if (!budget.refusal) {
            EXPECT_EQ(refusals[0], "") << budget.slots;
            EXPECT_EQ(refusals[1], "") << budget.slots;
            continue;
        }
        EXPECT_NE(refusals[0].find(budget.refusal), std::string::npos) << budget.slots << ": " << refusals[0];
        EXPECT_EQ(refusals[1], refusals[0]) << budget.slots;
    }
}

}  // namespace
}  // namespace Vantoro::Level::Nrbf
