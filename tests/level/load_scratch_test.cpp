// Loads on one thread share a payload buffer and the index's lists: each load must read its own
// file whatever the one before left in them, and what is kept between loads stays under its cap.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hostile_files.h"
#include "level/binary_saver.h"
#include "level/level_format_error.h"
#include "level/load_scratch.h"
#include "varied_level.h"

namespace Vantoro::Level {
namespace {

using Testing::HostileFiles;

LevelClass RowOfObjects(std::int32_t count, const std::string& name) {
    LevelClass level;
    level.name = name;
    for (std::int32_t i = 0; i < count; ++i) {
        LevelObject object("Crate" + std::to_string(i % 7), MyVector(i * 1.0f, 2, 3), MyQuaternion(0, 0, 0, 1), i % 2 == 0,
                           0.5f, static_cast<ObjectType>(i % 4), i + 1, static_cast<LevelObjectLayer>(i % 3));
        if (i % 5 == 0) {
            object.data.emplace();
            object.data->Set("speed", static_cast<float>(i));
            object.data->Set("links", std::vector<std::int32_t>{i, -i});
        }
        level.levelObjects.push_back(std::move(object));
    }
    return level;
}

struct Load {
    const char* what;
    std::function<std::vector<std::uint8_t>()> file;
    std::function<LevelClass()> level;  // null: refused
    const char* refusal = "";            // part of the reason it is refused for
};

std::string RefusalOf(const std::vector<std::uint8_t>& file) {
    try {
        BinarySaver::FromFileBytes(file);
    } catch (const LevelFormatError& error) {
        return error.what();
    }
    return "(loaded)";
}

// Larger and smaller levels, and files refused part way, one after another on the same thread:
// a level read into what a larger one left must not pick up its bytes, ids or lengths.
TEST(LoadScratch, LevelsLoadedOneAfterAnotherEachReadAsTheirFile) {
    const auto large = [] { return RowOfObjects(3000, "Large"); };
    const auto small = [] { return RowOfObjects(3, "Small"); };
    const auto varied = [] { return Testing::VariedLevel(); };
    const auto fileOf = [](auto make) { return [make] { return BinarySaver::ToFileBytes(make()); }; };
    const std::vector<Load> loads = {
        {"a large level", fileOf(large), large},
        {"an LZF bomb the large level's buffer could hold", [] { return HostileFiles::LzfBomb(256u << 10); }, nullptr,
         "expands to more than"},
        {"a small level after it", fileOf(small), small},
        {"a level of every shape", fileOf(varied), varied},
        {"an LZF bomb", [] { return HostileFiles::LzfBomb(8u << 20); }, nullptr, "expands to more than"},
        {"a small level after the bomb", fileOf(small), small},
        {"a flood of tiny objects", [] { return HostileFiles::ObjectFlood(20000); }, nullptr, "not a level record"},
        {"a large level again", fileOf(large), large},
        {"a large level cut short", [&] {
             auto file = fileOf(large)();
             file.resize(file.size() / 2);
             return file;
         }, nullptr},
        {"a level of every shape after it", fileOf(varied), varied},
    };
    for (const Load& load : loads) {
        if (!load.level) {
            const std::string refusal = RefusalOf(load.file());
            EXPECT_NE(refusal, "(loaded)") << load.what;
            EXPECT_NE(refusal.find(load.refusal), std::string::npos) << load.what << ": " << refusal;
            continue;
        }
        EXPECT_EQ(BinarySaver::FromFileBytes(load.file()), load.level()) << load.what;
    }
}

TEST(LoadScratch, KeepsRoomForTheNextLoadUpToItsCap) {
    LoadScratch& scratch = LoadScratch::ForThisThread();
    const LevelClass small = RowOfObjects(200, "Small");
    ASSERT_EQ(BinarySaver::FromFileBytes(BinarySaver::ToFileBytes(small)), small);
    const std::size_t keptAfterSmall = scratch.KeptBytes();
    EXPECT_GE(keptAfterSmall, BinarySaver::SerializeToByteArray(small).size());

    // Its payload buffer's first guess and its index's object list are each over the cap.
    const LevelClass huge = RowOfObjects(120000, "Huge");
    const auto hugeFile = BinarySaver::ToFileBytes(huge);
    ASSERT_GT(hugeFile.size() * 4, LoadScratch::KEEP_BYTES);
    ASSERT_EQ(BinarySaver::FromFileBytes(hugeFile), huge);
    ExpandedBlock keptPayload = scratch.TakePayload();
    EXPECT_LE(keptPayload.capacity(), LoadScratch::KEEP_BYTES);
    scratch.Keep(std::move(keptPayload));
    Nrbf::RecordIndex keptIndex = scratch.TakeIndex();
    const std::size_t indexRoom = keptIndex.RoomBytes();
    keptIndex.Empty(LoadScratch::KEEP_BYTES);
    EXPECT_EQ(keptIndex.RoomBytes(), indexRoom) << "a list over the cap was kept";
    scratch.Keep(std::move(keptIndex));

    ASSERT_EQ(BinarySaver::FromFileBytes(BinarySaver::ToFileBytes(small)), small);
}

}  // namespace
}  // namespace Vantoro::Level
