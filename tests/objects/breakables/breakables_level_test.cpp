// Every breakable and explosive in a real level: their settings survive a save, a load and a
// build, and a rebuild brings back whatever was shattered or blown up, in its start pose.
#include <filesystem>

#include <gtest/gtest.h>

#include "../../core/level_host_scene.h"
#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "level/level_file_operations.h"
#include "objects/breakables/breakable.h"
#include "objects/breakables/explosive.h"
#include "objects/breakables/tnt_object.h"
#include "objects/level_object_settings_tnt.h"

namespace Vantoro::Objects {
namespace {
namespace Record = ::Vantoro::Level;
using Core::Testing::LevelHostScene;

// The quaternion is a turn of 10 degrees about x: 0.0871557 is sin 5° and 0.9961947 is cos 5°, so
// it has unit length. No caller here passes rotY, which stays 0.
Record::LevelObject Placed(const std::string& key, Engine::Vec3 at, Record::ObjectType type, bool gravity, std::int32_t uid,
                           float rotY = 0.0f) {
    // A pitch about the depth axis, so a reset that loses the rotation shows.
    return Record::LevelObject(key, {at.x, at.y, at.z}, {0.0871557f, 0.0f, 0.0f, 0.9961947f}, gravity, rotY, type, uid,
                               Record::LevelObjectLayer::Mid);
}

// One of each, with settings away from their defaults wherever the record has a place for them.
Record::LevelClass EveryBreakable() {
    Record::LevelClass level;
    level.name = "breakables";
    // The tests address these objects by position, and uid is the index plus one: 1 is the timed
    // glass, 3 the Standard crate, 5 the barrel, 6 the TNT. A new entry belongs at the end, and
    // the count of 8 asserted in the rebuild test has to follow it.
    level.levelObjects = {
        Placed("GlassSmall", {0, 0, 4}, Record::ObjectType::Breakable, false, 1),
        Placed("GlassLarge", {0, 0, 8}, Record::ObjectType::TimeBreakable, false, 2),
        Placed("WoodCrateSmall", {0, 0, 12}, Record::ObjectType::Breakable, true, 3),
        Placed("WoodCrateLarge", {0, 0, 16}, Record::ObjectType::Standard, false, 4),
        Placed("TimePlank", {0, 1, 20}, Record::ObjectType::TimeBreakable, false, 5),
        Placed("ExplosiveBarrel", {0, 0, 24}, Record::ObjectType::Standard, true, 6),
        Placed("TntCrate", {0, 0, 28}, Record::ObjectType::Standard, false, 7),
        Placed("Flat16", {0, -0.5f, 10}, Record::ObjectType::Standard, false, 8),
    };
    // 9 is no uid in the list above, so a toggleUid mixed up with an object's own uid would show.
    Record::SettingsTable barrel;
    barrel.Set("toggleUid", std::int32_t{9});
    level.levelObjects[5].data = barrel;
    Record::SettingsTable tnt;
    tnt.Set("toggleUid", std::int32_t{9});
    tnt.Set("collideBike", true);
    tnt.Set("isLethal", true);
    tnt.Set("force", 2500.0f);
    level.levelObjects[6].data = tnt;
    return level;
}

// Takes the level by value, so whatever SaveLevel does to it, the caller's copy stays a sound
// reference for comparison. The path depends on the run's seed alone: both tests of a run share
// it, each writing the file anew.
std::string Write(Record::LevelClass level) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("vantoro-breakables-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".lvl");
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void; after a failed
    // save the path is still returned.
    EXPECT_TRUE(Record::LevelFileOperations("").SaveLevel(level, "", path.string(), true));
    return path.string();
}

// Compares whole records twice, once straight from the file and once after the built level has
// gone through ParseLevelToLevelClass, then reads the live components.
TEST(BreakablesLevel, ASavedLevelLoadsAndBuildsWithEverySettingKept) {
    const Record::LevelClass saved = EveryBreakable();
    const std::string file = Write(saved);
    const auto loaded = Record::LevelFileOperations("").LoadFullPathLevel(file);
    // An empty optional must stop the test before it is dereferenced.
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->levelObjects, saved.levelObjects);

    LevelHostScene scene;
    Core::Level& level = scene.Open(file);
    ASSERT_EQ(level.levelObjects.size(), saved.levelObjects.size());
    level.ParseLevelToLevelClass();
    EXPECT_EQ(level.levelClass.levelObjects, saved.levelObjects);

    // Equal records do not prove that the settings reached the components the game runs on, so
    // those are read directly.
    auto& tnt = *level.levelObjects[6]->sceneObject().GetComponent<TntObject>();
    EXPECT_TRUE(tnt.collideBike);
    EXPECT_TRUE(tnt.isLethal);
    EXPECT_FLOAT_EQ(tnt.force, 2500.0f);
    EXPECT_EQ(tnt.GetToggleUid(), 9);
    EXPECT_EQ(level.levelObjects[5]->sceneObject().GetComponent<Explosive>()->GetToggleUid(), 9);
    EXPECT_TRUE(level.levelObjects[1]->sceneObject().GetComponent<Breakable>()->breakOnTime());
    EXPECT_FALSE(level.levelObjects[3]->sceneObject().GetComponent<Breakable>()->enabled()) << "a Standard crate stays whole";
    std::filesystem::remove(file);
}

TEST(BreakablesLevel, EveryShatteredOrExplodedObjectIsBackInItsStartPoseAfterARebuild) {
    const std::string file = Write(EveryBreakable());
    LevelHostScene scene;
    Core::Level& level = scene.Open(file);
    ASSERT_EQ(level.levelObjects.size(), 8u);
    // Holding the material by shared_ptr keeps it alive, so the later pointer comparison cannot
    // match a new material at a reused address.
    struct Start {
        Engine::Vec3 position;
        Engine::Quat rotation;
        std::shared_ptr<Engine::Material> look;
    };
    // Filled before anything breaks and in the order of levelObjects, so starts[i] belongs to
    // object i.
    std::vector<Start> starts;
    for (auto& o : level.levelObjects)
        starts.push_back({o->transform().position(), o->transform().rotation(), o->rend ? o->rend->sharedMaterial() : nullptr});

    for (auto& o : level.levelObjects) {
        Engine::SceneObject& object = o->sceneObject();
        // The enabled check passes over the Standard crate at index 3, which is therefore missing
        // from the shattered list below.
        if (auto* b = object.GetComponent<Breakable>(); b && b->enabled()) b->Break();
        if (auto* charge = object.GetComponent<ExplosiveCharge>()) charge->Detonate();
    }
    // A shattered object is switched off a frame later, not inside Break.
    scene.Frames(3);
    for (int i : {0, 1, 2, 4}) EXPECT_FALSE(level.levelObjects[i]->sceneObject().activeSelf()) << i;
    // Charges are checked by their parked position and hidden renderer, not by activeSelf as the
    // shattered objects are.
    for (int i : {5, 6}) {
        EXPECT_EQ(level.levelObjects[i]->transform().position(), Breakable::PARKED_POSITION) << i;
        EXPECT_FALSE(level.levelObjects[i]->sceneObject().GetComponent<ExplosiveCharge>()->rend->enabled()) << i;
    }

    Core::EventManager::Trigger(Core::Events::REBUILD_LEVEL);
    scene.Frames(1);
    for (std::size_t i = 0; i < level.levelObjects.size(); ++i) {
        SCOPED_TRACE(level.levelObjects[i]->sceneObject().name());
        Engine::SceneObject& object = level.levelObjects[i]->sceneObject();
        EXPECT_TRUE(object.activeInHierarchy());
        EXPECT_LT(glm::distance(object.transform().position(), starts[i].position), 1e-4f);
        // The absolute value is needed because q and -q are the same rotation. Losing the 10
        // degree pitch would give a dot product of cos 5°, about 0.9962, which fails the 0.9999
        // limit.
        EXPECT_GT(std::abs(glm::dot(object.transform().rotation(), starts[i].rotation)), 0.9999f);
        // Look is null for an object without a renderer, which leaves nothing to compare.
        if (starts[i].look) {
            EXPECT_EQ(level.levelObjects[i]->rend->sharedMaterial(), starts[i].look);
        }
        std::vector<Engine::Collider*> colliders;
        object.GetComponentsInChildren(colliders, true);
        for (auto* c : colliders) EXPECT_TRUE(c->enabled());
        if (auto* charge = object.GetComponent<ExplosiveCharge>()) {
            EXPECT_TRUE(charge->rend->enabled());
            // A spent charge ignores further triggers, so a rebuilt one must have this cleared to
            // go off again.
            EXPECT_FALSE(charge->spent());
        }
        if (auto* b = object.GetComponent<Breakable>()) {
            EXPECT_FALSE(b->broken());
            EXPECT_FALSE(b->isCracked);
            // An object may have no pieces, so the pointer is tested first.
            if (b->pieces()) {
                EXPECT_FALSE(b->pieces()->activeSelf()) << "the pieces are cleared away";
            }
        }
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace Vantoro::Objects
