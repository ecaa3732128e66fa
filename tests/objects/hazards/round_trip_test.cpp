// A level holding every hazard, saved, loaded and built, gives back the record it was saved from,
// setting for setting; and so does the level saved from that build.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "level/level_file_operations.h"
#include "level_host_scene.h"

namespace Vantoro::Objects {
namespace {
namespace Record = ::Vantoro::Level;
using Core::Testing::DEFAULT_LEVEL_FILE;
using Core::Testing::LevelHostScene;

// Appends hazards to the default level's record, then sends it through a file, a running level and
// back to a record, twice. EveryHazard makes the record, Save writes it to a temporary file, and
// BuildAndParse opens that file and has the built level describe itself. The settings chosen must
// be ones that the build leaves as they are, or the comparison fails.
Record::LevelObject Hazard(const std::string& name, float y, float z, bool gravity = false) {
    return Record::LevelObject(name, {0.0f, y, z}, {0.0f, 0.0f, 0.0f, 1.0f}, gravity, 0.0f, Record::ObjectType::Standard, -1,
                               Record::LevelObjectLayer::Mid);
}

Record::LevelClass EveryHazard() {
    auto level = Record::LevelFileOperations("").LoadFullPathLevel(DEFAULT_LEVEL_FILE).value_or(Record::LevelClass{});
    std::int32_t uid = 100;
    auto add = [&](Record::LevelObject object, Record::SettingsTable data = {}) {
        // Replaces the -1 from Hazard with a distinct id, counting up from 100.
        object.uid = uid++;
        // Left unset for a hazard without settings, rather than holding an empty table.
        if (!data.empty()) object.data = std::move(data);
        level.levelObjects.push_back(std::move(object));
    };
    add(Hazard("SpikesFloor", 0.0f, 50.0f));
    add(Hazard("SpikesWall", 0.0f, 54.0f));
    add(Hazard("LavaStrip", 0.0f, 58.0f));
    add(Hazard("JumpOffZone", -2.0f, 62.0f));
    Record::SettingsTable boost;
    boost.Set("timeKoef", 2.5f);
    boost.Set("forceKoef", 0.5f);
    add(Hazard("BoostPad", 0.0f, 66.0f), boost);
    Record::SettingsTable fan;
    // The handle is 3.5 above the fan at y = -1, over the one metre minimum that would otherwise
    // change the stored value.
    fan.Set("top", Record::MyVector(0.0f, 2.5f, 70.0f));
    fan.Set("force", 0.35f);
    add(Hazard("Fan", -1.0f, 70.0f), fan);
    Record::SettingsTable saw;
    saw.Set("speed", -4.0f);
    saw.Set("collide", false);
    add(Hazard("Saw", 3.0f, 74.0f, true), saw);
    add(Hazard("BouncyBall", 1.0f, 78.0f, true));
    return level;
}

std::string Save(Record::LevelClass& level, const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("vantoro-hazards-" + name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".lvl");
    // EXPECT and not ASSERT: gtest's fatal checks return without a value, which a function
    // returning a string cannot do.
    EXPECT_TRUE(Record::LevelFileOperations("").SaveLevel(level, "", path.string(), true));
    return path.string();
}

// Builds the file and gives back the record the built level makes of itself.
Record::LevelClass BuildAndParse(const std::string& file) {
    LevelHostScene scene;
    Core::Level& level = scene.Open(file);
    EXPECT_TRUE(level.creationComplete);
    EXPECT_TRUE(scene.errors.empty()) << scene.errors.front();
    level.ParseLevelToLevelClass();
    // Copied out before the scene is destroyed at the end of this function.
    return level.levelClass;
}

TEST(HazardsRoundTrip, EverySettingSurvivesSaveLoadAndBuildTwice) {
    Record::LevelClass saved = EveryHazard();
    const std::string first = Save(saved, "first");
    Record::LevelClass built = BuildAndParse(first);
    EXPECT_EQ(built.levelObjects, saved.levelObjects);

    const std::string second = Save(built, "second");
    // Compared with the original again and not with built, so a change on either pass shows.
    EXPECT_EQ(BuildAndParse(second).levelObjects, saved.levelObjects);
    std::filesystem::remove(first);
    std::filesystem::remove(second);
}

}  // namespace
}  // namespace Vantoro::Objects
