// Level files come from other players: every broken or malicious stream is a clean error.
#include <gtest/gtest.h>

#include <ostream>

#include "hex_fixture.h"
#include "level/binary_saver.h"
#include "level/level_format_error.h"
#include "level/lzf/lzf_block.h"
#include "level/nrbf/nrbf_error.h"
#include "level/nrbf/nrbf_reader.h"

namespace Vantoro::Level {
namespace {

using Testing::HexFixture;

// Record type 0, root id 1, header id -1 and version 1.0 in fixture notation; the trailing space
// keeps the next token separate when a body is appended.
constexpr const char* HEADER = "00 i32:1 i32:-1 i32:1 i32:0 ";

// The hex is parsed by HexFixture, and messagePart must appear in the error, so a stream refused
// for a different reason fails its test.
struct HostileStream {
    const char* name;
    std::string hex;
    const char* messagePart;
};
void PrintTo(const HostileStream& c, std::ostream* out) { *out << c.name; }

class HostileNrbf : public testing::TestWithParam<HostileStream> {};

TEST_P(HostileNrbf, IsRejectedWithAnOffsetAndAReason) {
    const auto bytes = HexFixture::Parse(GetParam().hex);
    try {
        Nrbf::NrbfReader::Read(bytes);
        FAIL() << "accepted";
    } catch (const Nrbf::NrbfError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("at offset"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().messagePart), std::string::npos) << message;
    }
}

// Writes a class whose one member n is of its own class, then `depth` further instances, each
// nested in the member of the one before, with a null (0A) in the innermost. Object ids count down
// from -2, so they differ from the first object's id 1.
std::string Nested(int depth) {
    std::string hex = HEADER;
    hex += "05 i32:1 s\"N\" i32:1 s\"n\" 04 s\"N\" i32:2 i32:2 ";
    for (int i = 0; i < depth; ++i) hex += "01 i32:" + std::to_string(-(i + 2)) + " i32:1 ";
    return hex + "0A 0B";
}

// Hex 63 is 99 and hex 15 is 21, the numbers in the messages. StringPastEnd claims 100 characters
// (hex 64) with three bytes left, and NullRunPastArrayEnd puts 5 nulls into 2 slots.
// RectangularBomb multiplies three lengths of 65,535 to about 2.8 * 10^14 slots, a product that
// does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Streams, HostileNrbf,
    testing::Values(
        HostileStream{"NoHeader", "06 i32:1 s\"x\" 0B", "SerializedStreamHeader"},
        HostileStream{"Truncated", std::string(HEADER) + "06 i32:1", "stream ends"},
        HostileStream{"NoMessageEnd", std::string(HEADER) + "06 i32:1 s\"x\"", "stream ends"},
        HostileStream{"DanglingReference", std::string(HEADER) + "10 i32:1 i32:1 09 i32:-7 0B", "never defines"},
        HostileStream{"UndefinedRoot", "00 i32:5 i32:-1 i32:1 i32:0 06 i32:1 s\"x\" 0B", "root object"},
        HostileStream{"UnknownRecord", std::string(HEADER) + "63 0B", "record type 99"},
        HostileStream{"MethodCallRecord", std::string(HEADER) + "15 0B", "record type 21"},
        HostileStream{"StringPastEnd", std::string(HEADER) + "06 i32:1 64 41 42 0B", "passes the end"},
        HostileStream{"HugeStringLength", std::string(HEADER) + "06 i32:1 FF FF FF FF 0F", "31 bits"},
        HostileStream{"ArrayPastEnd", std::string(HEADER) + "0F i32:1 i32:100000 08 0B", "passes the end"},
        HostileStream{"NegativeArray", std::string(HEADER) + "11 i32:1 i32:-1 0B", "negative"},
        HostileStream{"NullRunBomb", std::string(HEADER) + "10 i32:1 i32:2147483647 0E i32:2147483647 0B", "exceeds"},
        HostileStream{"NullRunPastArrayEnd", std::string(HEADER) + "10 i32:1 i32:2 0D 05 0B", "passes the end of the array"},
        HostileStream{"NullRunOutsideArray", std::string(HEADER) + "02 i32:1 s\"C\" i32:1 s\"m\" 0D 02 0B", "outside an array"},
        HostileStream{"UnknownMetadata", std::string(HEADER) + "01 i32:1 i32:9 0B", "metadata id 9"},
        HostileStream{"DuplicateId", std::string(HEADER) + "06 i32:1 s\"a\" 06 i32:1 s\"b\" 0B", "used twice"},
        HostileStream{"UnknownLibrary", std::string(HEADER) + "03 i32:1 s\"C\" i32:0 i32:8 0B", "library id 8"},
        HostileStream{"BadPrimitiveCode", std::string(HEADER) + "0F i32:1 i32:1 04 00 0B", "primitive type 4"},
        HostileStream{"BadBoolean", std::string(HEADER) + "0F i32:1 i32:1 01 07 0B", "neither 0 nor 1"},
        HostileStream{"UnknownMemberKind", std::string(HEADER) + "04 i32:1 s\"C\" i32:1 s\"m\" 09 0B", "member kind"},
        HostileStream{"BadRank", std::string(HEADER) + "07 i32:1 02 i32:99 0B", "rank"},
        HostileStream{"RectangularBomb", std::string(HEADER) + "07 i32:1 02 i32:3 i32:65535 i32:65535 i32:65535 02 0B", "exceeds"},
        HostileStream{"NestingTooDeep", Nested(200), "deeper"},
        HostileStream{"BadVersion", "00 i32:1 i32:-1 i32:2 i32:0 0B", "version"}),
    [](const testing::TestParamInfo<HostileStream>& info) { return std::string(info.param.name); });

TEST(HostileNrbf, ReferenceLoopsReadAsAGraphAndFailTheLevelMappingCleanly) {
    // A level whose object list holds itself as its items, and a level object whose position is
    // the object itself: neither may hang or recurse.
    const std::string levelStart = std::string(HEADER) + R"(
        04 i32:1 s"Level+LevelClass" i32:3 s"name" s"levelLocation" s"levelObjects" 01 00 03 08 s"L"
           06 i32:3 s"" i32:0 09 i32:2
        04 i32:2 s"L" i32:2 s"_items" s"_size" 05 00 08 )";
    // _items points to id 2, the list itself. The raw read must succeed with three objects (level,
    // name text and list), so the refusal has to come from the mapping to a level.
    const std::string listHoldsItself = levelStart + "09 i32:2 i32:1 0B";
    const auto bytes = HexFixture::Parse(listHoldsItself);
    const Nrbf::Graph graph = Nrbf::NrbfReader::Read(bytes);
    EXPECT_EQ(graph.objects.size(), 3u);
    EXPECT_THROW(BinarySaver::DeserializeFromByteArray(bytes), LevelFormatError);

    // _items names id 4 before that array appears; its single slot then refers to id 1, so the
    // level stands where a level object belongs.
    const std::string itemsHoldTheLevel = levelStart + "09 i32:4 i32:1 10 i32:4 i32:1 09 i32:1 0B";
    EXPECT_THROW(BinarySaver::DeserializeFromByteArray(HexFixture::Parse(itemsHoldTheLevel)), LevelFormatError);
}

// The truncation tests decode this level once per length they try, so its size sets their running
// time.
LevelClass SmallLevel() {
    LevelClass level;
    level.name = "Hill-20250307030405PMD";
    level.levelObjects.emplace_back("Platform", MyVector{0, 1, 2}, MyQuaternion{0, 0, 0, 1}, true, 0.0f,
                                    ObjectType::Elastic, 3, LevelObjectLayer::Front);
    level.levelObjects.back().data.emplace();
    level.levelObjects.back().data->Set("length", 4.0f);
    level.bikePos = MyVector(0, 0, -3);
    return level;
}

TEST(HostileFile, EveryTruncationOfAValidFileIsACleanError) {
    const auto file = BinarySaver::ToFileBytes(SmallLevel());
    // Lengths run from 0 to one byte short, so even the empty file must throw. The full file is
    // loaded at the end to show that the errors come from the cuts.
    for (std::size_t length = 0; length < file.size(); ++length) {
        const std::span<const std::uint8_t> cut(file.data(), length);
        EXPECT_THROW(BinarySaver::FromFileBytes(cut), LevelFormatError) << "length " << length;
    }
    EXPECT_EQ(BinarySaver::FromFileBytes(file), SmallLevel());
}

TEST(HostileFile, EveryTruncationOfAValidPayloadIsACleanError) {
    auto payload = BinarySaver::SerializeToByteArray(SmallLevel());
    // The payload ends in zero fill, so the first 0x0B from the back is the MessageEnd record.
    // With it at index 99, rend - end is 100 and the loop tries lengths 0 to 98.
    const auto end = std::find(payload.rbegin(), payload.rend(), 0x0B);
    const auto contentSize = static_cast<std::size_t>(payload.rend() - end);
    for (std::size_t length = 0; length + 1 < contentSize; ++length) {
        EXPECT_THROW(BinarySaver::DeserializeFromByteArray(std::span(payload.data(), length)), LevelFormatError) << length;
    }
}

TEST(HostileFile, OuterRootThatIsNotAByteArrayIsRejected) {
    // One Int32 array (type 08) and, below, one text: both are well-formed streams, and only the
    // kind of root is wrong.
    const auto notBytes = HexFixture::Parse(std::string(HEADER) + "0F i32:1 i32:1 08 i32:5 0B");
    EXPECT_THROW(BinarySaver::UnwrapOuter(notBytes), LevelFormatError);
    const auto text = HexFixture::Parse(std::string(HEADER) + "06 i32:1 s\"x\" 0B");
    EXPECT_THROW(BinarySaver::UnwrapOuter(text), LevelFormatError);
}

TEST(HostileFile, PayloadRootThatIsNotALevelIsRejected) {
    PlayerRecord player;
    // The player payload comes from the same saver, so it is a valid stream whose root is another
    // class.
    EXPECT_THROW(BinarySaver::DeserializeFromByteArray(BinarySaver::SerializeToByteArray(player)), LevelFormatError);
}

struct CorruptBlock {
    const char* name;
    std::vector<std::uint8_t> block;
};
void PrintTo(const CorruptBlock& c, std::ostream* out) { *out << c.name; }

class CorruptLzf : public testing::TestWithParam<CorruptBlock> {};

// What the decoder reports as LzfError must reach callers of BinarySaver as LevelFormatError.
TEST_P(CorruptLzf, FailsTheRead) {
    EXPECT_THROW(LzfBlock::Decompress(GetParam().block), LzfError);
    EXPECT_THROW(BinarySaver::GetObject(GetParam().block), LevelFormatError);
}

// A control byte below 0x20 announces that many literals plus one: 0x05 wants six and finds two.
// 0x20 0x00 copies 3 bytes from one back while the output is still empty. 0xE0 has its length bits
// at 7, which calls for an extra length byte that is not there.
INSTANTIATE_TEST_SUITE_P(
    Blocks, CorruptLzf,
    testing::Values(CorruptBlock{"BackReferenceBeforeStart", {0x20, 0x00}},
                    CorruptBlock{"LiteralRunCutShort", {0x05, 'a', 'b'}},
                    CorruptBlock{"BackReferenceCutShort", {0x00, 'a', 0xE0}},
                    CorruptBlock{"Empty", {}}),
    [](const testing::TestParamInfo<CorruptBlock>& info) { return std::string(info.param.name); });

TEST(Lzf, HighlyCompressibleBlocksGrowTheBufferUntilTheyFit) {
    const std::vector<std::uint8_t> zeros(200000, 0);
    const auto block = LzfBlock::Compress(zeros);
    // Guards the premise: a block over half the output size would not exercise repeated growth of
    // the buffer.
    EXPECT_LT(block.size() * 2, zeros.size()) << "decompression needs several doublings";
    EXPECT_EQ(LzfBlock::Decompress(block), zeros);
}

}  // namespace
}  // namespace Vantoro::Level
