// The level reader indexes only the objects a writer's stream can name, and must still accept,
// refuse and read every stream exactly as the full index does.
#include <gtest/gtest.h>

#include "hex_fixture.h"
#include "level/nrbf/nrbf_error.h"
#include "level/nrbf/nrbf_reader.h"
#include "level/nrbf/record_index.h"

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

class IndexModes : public testing::TestWithParam<IndexCase> {};

TEST_P(IndexModes, AcceptRefuseAndReadAlike) {
    const auto bytes = HexFixture::Parse(GetParam().hex);
    for (const auto mode : {RecordIndex::Mode::Every, RecordIndex::Mode::Referable}) {
        if (GetParam().values.empty()) {
            EXPECT_THROW(RecordIndex::Build(bytes, {}, mode), NrbfError);
            continue;
        }
        EXPECT_EQ(ValuesOf(RecordIndex::Build(bytes, {}, mode)), GetParam().values);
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

}  // namespace
}  // namespace Vantoro::Level::Nrbf
