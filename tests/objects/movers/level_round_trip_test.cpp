// A level using every moving object and the toggle, saved, loaded and built by the level host,
// gives back every setting, and a rebuild puts every unit back where the record has it.
#include <filesystem>

#include <gtest/gtest.h>

#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "level/level_file_operations.h"
#include "level_host_scene.h"
#include "objects/movers/drive_unit.h"

namespace Vantoro::Objects {
namespace {
namespace Record = ::Vantoro::Level;
using Core::Testing::LevelHostScene;

// One record with identity rotation on the Mid layer. It sets no settings table: the caller adds
// one through data where the object has settings, and the planks go without.
Record::LevelObject Piece(const std::string& key, Record::MyVector pos, std::int32_t uid, bool gravity = false) {
    return Record::LevelObject(key, pos, {0.0f, 0.0f, 0.0f, 1.0f}, gravity, 0.0f, Record::ObjectType::Standard, uid,
                               Record::LevelObjectLayer::Mid);
}

// The travel keys in the order the settings store them, with values unlike any default.
void Travel(Record::SettingsTable& t, Record::MyVector top, float delay, float speed) {
    t.Set("top", top);
    t.Set("autoStart", false);
    t.Set("delay", delay);
    t.Set("speed", speed);
    t.Set("accellTime", 0.75f);
    t.Set("autoStop", true);
}

// Builds 13 records: the toggle with uid 0, then each of the six units followed by its plank.
// Units get uids 10 to 15 and planks 30 to 35, so the ranges do not collide, and the pairs stand
// 10 apart along z, from 10 to 60.
Record::LevelClass EveryMovingObject() {
    Record::LevelClass level;
    level.name = "movers round trip";
    level.bikePos = Record::MyVector(0, 0.6f, -3);
    level.finishPos = Record::MyVector(0, 0, 80);
    level.levelObjects.push_back(Piece("Toggle", {0, 0, 0}, 0));
    const std::vector<std::string> units = {"MoverHorizontal", "MoverVertical", "MoverRotator", "Lift", "RotatorArm", "RotatorWheel"};
    std::vector<std::int32_t> linked;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const float z = 10.0f * static_cast<float>(i + 1);
        const std::int32_t uid = static_cast<std::int32_t>(10 + i);
        Record::LevelObject unit = Piece(units[i], {0, 2, z}, uid);
        auto& t = unit.data.emplace();
        // Every other unit is linked to the toggle, here uids 10, 12 and 14. The link is written
        // on both sides, as toggleUid on the unit and in the toggle's uids list, and the two must
        // agree.
        if (i % 2 == 0) {
            t.Set("toggleUid", 0);
            linked.push_back(uid);
        }
        if (units[i] == "MoverRotator") {
            Travel(t, {0, 2, z + 5}, 0.5f, 2.5f);
            t.Set("rotateSpeed", 60.0f);
            t.Set("rotateTime", 3.0f);
            t.Set("rotateDelay", 1.25f);
        } else if (units[i] == "RotatorArm") {
            // This handle is given without the unit's z, unlike the travelling units, whose top
            // includes it.
            t.Set("top", Record::MyVector(0, -3, 0));
            t.Set("autoStart", false);
            t.Set("time", 4.0f);
            t.Set("speed", 20.0f);
            t.Set("autoStop", true);
        } else if (units[i] == "RotatorWheel") {
            t.Set("autoStart", false);
            t.Set("time", 6.0f);
            t.Set("speed", -75.0f);
        } else {
            // MoverVertical and Lift both land here as vertical and rise from y 2 to 6;
            // MoverHorizontal stays at y 2 and goes 6 further along z.
            const bool vertical = units[i] != "MoverHorizontal";
            Travel(t, vertical ? Record::MyVector(0, 6, z) : Record::MyVector(0, 2, z + 6), 1.5f, 3.5f);
        }
        level.levelObjects.push_back(std::move(unit));
        // The plank lies at its unit's z, just under the unit's origin, so each unit has one to
        // take hold of. The last loop of the test depends on it when it expects every unit to be
        // active still.
        level.levelObjects.push_back(Piece("Plank", {0, 1.9f, z}, static_cast<std::int32_t>(30 + i), true));
    }
    // Written after the loop, once the list of linked uids is complete. The toggle is the front
    // record because it was pushed first.
    level.levelObjects.front().data.emplace().Set("uids", linked);
    return level;
}

// Compares the level twice with the records it was saved from: as whole records right after the
// build, then by position and settings after the units have run and been rebuilt.
TEST(MoversLevel, SaveLoadAndBuildKeepEverySettingAndARebuildPutsEveryUnitBack) {
    Record::LevelClass source = EveryMovingObject();
    const auto path = std::filesystem::temp_directory_path() /
                      ("vantoro-movers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".lvl");
    ASSERT_TRUE(Record::LevelFileOperations("").SaveLevel(source, "", path.string(), true));

    LevelHostScene scene;
    Core::Level& level = scene.Open(path.string());
    ASSERT_TRUE(level.creationComplete);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(scene.errors.empty()) << scene.errors.front();
    // Has to stop the test on a mismatch, because the loops below index both lists with the same
    // i.
    ASSERT_EQ(level.levelObjects.size(), source.levelObjects.size());
    EXPECT_EQ(level.levelActivatableObjects.size(), 6u) << "every unit can be started by a toggle";

    // Brings levelClass up to date with the built objects before the comparison. It is called
    // again after the rebuild, or the second loop would look at the records taken before the run.
    level.ParseLevelToLevelClass();
    for (std::size_t i = 0; i < source.levelObjects.size(); ++i) {
        SCOPED_TRACE(source.levelObjects[i].name);
        EXPECT_EQ(level.levelClass.levelObjects[i], source.levelObjects[i]);
    }

    // Every unit attaches for the run, runs when its toggle fires, and is back after a rebuild.
    scene.Frames(3);
    // Starts all six units directly, including the three that have no link to the toggle.
    for (const auto& ref : level.levelActivatableObjects) ref->ActivateByToggle();
    Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
    scene.Frames(45);
    Core::EventManager::Trigger(Core::Events::REBUILD_LEVEL);
    Core::EventManager::Trigger(Core::Events::SETUP_OBJECTS);
    scene.Frames(3);
    level.ParseLevelToLevelClass();
    for (std::size_t i = 0; i < source.levelObjects.size(); ++i) {
        SCOPED_TRACE(source.levelObjects[i].name + " after the rebuild");
        const auto& rebuilt = level.levelClass.levelObjects[i];
        EXPECT_EQ(rebuilt.pos, source.levelObjects[i].pos);
        EXPECT_EQ(rebuilt.data, source.levelObjects[i].data);
    }
    for (const auto& ref : level.levelActivatableObjects) {
        auto* unit = dynamic_cast<DriveUnit*>(ref.get());
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(unit->sceneObject().activeSelf()) << unit->sceneObject().name() << " found its plank";
        // Holds for all six because every unit's table sets autoStart to false; a unit with
        // autoStart on would not fit this check.
        EXPECT_FALSE(unit->active) << unit->sceneObject().name() << " waits for its toggle again";
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace Vantoro::Objects
