// Re-saving a level must give the bytes the game's writer has always produced: other programs
// compare and cache level files by their bytes. The fixtures in fixtures/written were written by
// the earlier writer from the fuzzer's seed levels, the shipped level and a level of every shape.
#include <gtest/gtest.h>

#include <string>

#include "level/binary_saver.h"
#include "varied_level.h"

namespace Vantoro::Level {
namespace {

const std::string FIXTURES = std::string(VANTORO_TEST_SOURCE_DIR) + "/fixtures/written/";
const std::string CORPUS = std::string(VANTORO_TEST_SOURCE_DIR) + "/../../fuzz/level/corpus/";

std::vector<std::uint8_t> Fixture(const std::string& name) { return BinarySaver::ReadFile(FIXTURES + name); }

struct Resave {
    std::string source;
    bool isPayload;  // the source is a bare payload, not a whole file
    const char* fixture;
};

void PrintTo(const Resave& resave, std::ostream* out) { *out << resave.source; }

class WrittenBytes : public testing::TestWithParam<Resave> {};

TEST_P(WrittenBytes, ReSavingGivesTheEarlierWritersBytes) {
    const auto source = BinarySaver::ReadFile(GetParam().source);
    const auto written = GetParam().isPayload
                             ? BinarySaver::SerializeToByteArray(BinarySaver::DeserializeFromByteArray(source))
                             : BinarySaver::ToFileBytes(BinarySaver::FromFileBytes(source));
    // A level this writer packed itself (the shipped ones, rebuilt with their sources) must
    // come back as its own bytes; the others as the earlier writer's.
    EXPECT_EQ(written, *GetParam().fixture == 0 ? source : Fixture(GetParam().fixture));
}

INSTANTIATE_TEST_SUITE_P(
    SeedsAndShipped, WrittenBytes,
    testing::Values(Resave{CORPUS + "default.lvl", false, "default.lvl"},
                    Resave{CORPUS + "two_movers.lvl", false, "two_movers.lvl"},
                    Resave{CORPUS + "empty_level.bin", true, "empty_level.payload"},
                    Resave{CORPUS + "two_objects.bin", true, "two_objects.payload"},
                    Resave{CORPUS + "many_keys.lvl", false, "many_keys.lvl"},
                    Resave{std::string(VANTORO_TEST_GENERATED_ASSETS_DIR) + "/Levels/Def/default.lvl", false, ""},
                    Resave{FIXTURES + "varied.lvl", false, "varied.lvl"}),
    [](const testing::TestParamInfo<Resave>& info) { return "Case" + std::to_string(info.index); });

// The fixtures were written with the change count the runtime's own writer gives a new table
// of that many keys (its bucket growths counted as changes).
class FreshTableBytes : public testing::TestWithParam<int> {};

TEST_P(FreshTableBytes, MatchTheRuntimesWriter) {
    LevelClass level;
    level.name = "t";
    LevelObject object("Mover", MyVector(0, 1, 2), MyQuaternion(0, 0, 0, 1), false, 0.0f, ObjectType::Standard, 1,
                       LevelObjectLayer::Mid);
    object.data.emplace();
    for (int k = 0; k < GetParam(); ++k) object.data->Set("key" + std::to_string(k), k);
    level.levelObjects.push_back(object);
    EXPECT_EQ(BinarySaver::SerializeToByteArray(level), Fixture("table_" + std::to_string(GetParam()) + ".payload"));
}

INSTANTIATE_TEST_SUITE_P(Keys, FreshTableBytes, testing::Values(0, 1, 3, 5, 13, 27, 100));

TEST(WrittenBytes, ALevelOfEveryShapeIsWrittenAsBefore) {
    EXPECT_EQ(BinarySaver::ToFileBytes(Testing::VariedLevel()), Fixture("varied.lvl"));
    EXPECT_EQ(BinarySaver::ToFileBytes(Testing::RepeatsLevel()), Fixture("repeats.lvl"));
}

}  // namespace
}  // namespace Vantoro::Level
