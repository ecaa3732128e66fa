// Hand-built streams: the reader must accept them and the writer must reproduce them exactly.
#include <gtest/gtest.h>

#include "hex_fixture.h"
#include "level/binary_saver.h"
#include "level/nrbf/byte_writer.h"

namespace Vantoro::Level {
namespace {

using Testing::HexFixture;

// The level that two_objects.hex encodes. The first object carries settings and the second leaves
// data empty, so both forms of the optional table are covered. A change here needs the same change
// in the fixture, since the bytes are compared exactly.
LevelClass TwoBoxes() {
    LevelClass level;
    level.name = "A";
    level.levelLocation = LevelLocation::Arctic;
    LevelObject first("box", {1, 2, 3}, {0, 0, 0, 1}, true, 0.0f, ObjectType::Breakable, 1, LevelObjectLayer::Mid);
    first.data.emplace();
    first.data->Set("on", true);
    first.data->Set("ids", std::vector<std::int32_t>{4});
    level.levelObjects.push_back(first);
    level.levelObjects.emplace_back("box", MyVector{0, 0, 0}, MyQuaternion{0, 0, 0, 1}, false, 90.0f,
                                    ObjectType::Standard, 2, LevelObjectLayer::Back);
    level.bikePos = MyVector(0, 1, 0);
    return level;
}

// Pairs a fixture with the record it encodes, so one case drives both the reading and the writing
// test.
struct GoldenCase {
    const char* fixture;
    LevelClass record;
};

class GoldenPayload : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenPayload, ReaderAcceptsTheHandBuiltStream) {
    const auto bytes = HexFixture::Load(GetParam().fixture);
    EXPECT_EQ(BinarySaver::DeserializeFromByteArray(bytes), GetParam().record);
}

TEST_P(GoldenPayload, WriterReproducesItByteForByteFollowedByZeroFill) {
    const auto expected = HexFixture::Load(GetParam().fixture);
    const auto payload = BinarySaver::SerializeToByteArray(GetParam().record);
    // Without this stop, a short payload would send begin() + expected.size() past the end of the
    // vector.
    ASSERT_GE(payload.size(), expected.size());
    EXPECT_EQ(std::vector<std::uint8_t>(payload.begin(), payload.begin() + expected.size()), expected);
    // The fill runs to the memory stream's capacity: 256 bytes, doubled until the stream fits.
    std::size_t capacity = 256;
    while (capacity < expected.size()) capacity *= 2;
    // A 300-byte stream would need one doubling to 512 and leave 212 zero bytes.
    EXPECT_EQ(payload.size(), capacity);
    for (std::size_t i = expected.size(); i < payload.size(); ++i) ASSERT_EQ(payload[i], 0) << "at " << i;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenPayload,
                         testing::Values(GoldenCase{"empty_level.hex", LevelClass{}},
                                         GoldenCase{"two_objects.hex", TwoBoxes()}));

// The 28 bytes are the 17-byte stream header, 10 bytes of array head (record type, id, length,
// element type) and the closing MessageEnd, so a 3-byte block becomes 31.
TEST(GoldenOuterStream, WrapsABlockIn28BytesAndUnwrapsIt) {
    const auto expected = HexFixture::Load("outer_wrapper.hex");
    const std::vector<std::uint8_t> block = {0xAA, 0xBB, 0xCC};
    EXPECT_EQ(BinarySaver::WrapOuter(block), expected);
    EXPECT_EQ(expected.size(), block.size() + 28);
    EXPECT_EQ(BinarySaver::UnwrapOuter(expected), block);
}

TEST(MemoryStreamGrowth, TakesTheLargestOfNeededMinimumAndDouble) {
    Nrbf::ByteWriter writer;
    writer.U8(1);
    EXPECT_EQ(writer.capacity(), 256u);
    // The 300 bytes join the one already written, which makes 301; the last write adds 2000 to
    // reach 2301, above the doubled 1024.
    writer.Write(std::vector<std::uint8_t>(300, 7));
    EXPECT_EQ(writer.capacity(), 512u);  // twice 256 beats the 301 needed
    writer.Write(std::vector<std::uint8_t>(2000, 7));
    EXPECT_EQ(writer.capacity(), 2301u);  // the size needed beats twice 512
    EXPECT_EQ(writer.size(), 2301u);
}

}  // namespace
}  // namespace Vantoro::Level
