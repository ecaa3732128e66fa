// The level host building real levels from files: what it builds, what it keeps, what it refuses.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>

#include <gtest/gtest.h>

#include "bike/bike_parts.h"
#include "bike/character_meshes.h"
#include "bike/bike_selection.h"
#include "bike/rider/character_physic_controller.h"
#include "bike/rider/ragdoll.h"
#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "core/game_templates_storage.h"
#include "engine/assets/template_library.h"
#include "engine/render/mesh_renderer.h"
#include "level/binary_saver.h"
#include "level/level_file_operations.h"
#include "level_host_scene.h"
#include "objects/snap.h"

namespace Vantoro::Core {
namespace {
namespace Record = ::Vantoro::Level;
using Testing::DEFAULT_LEVEL_FILE;
using Testing::LevelHostScene;

// Reads the file anew on each call, so a test may change its copy freely. A failed read marks the
// test as failed but still returns an empty record, and the caller carries on.
Record::LevelClass DefaultRecord() {
    auto record = Record::LevelFileOperations("").LoadFullPathLevel(DEFAULT_LEVEL_FILE);
    EXPECT_TRUE(record.has_value());
    return record.value_or(Record::LevelClass{});
}

// Saves a record as a real file in the temp directory and returns its full path, ready for Open.
// The callers here each pass a different name, which keeps their files apart within one run.
std::string WriteLevel(Record::LevelClass level, const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("vantoro-" + name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".lvl");
    EXPECT_TRUE(Record::LevelFileOperations("").SaveLevel(level, "", path.string(), true));
    return path.string();
}

// Makes a plain, unrotated piece on the z axis, the direction in which the track runs. The default
// uid of -1 means that the piece has none yet and that the build has to assign one.
Record::LevelObject Object(const std::string& key, float z, std::int32_t uid = -1) {
    return Record::LevelObject(key, {0.0f, 0.0f, z}, {0.0f, 0.0f, 0.0f, 1.0f}, false, 0.0f, Record::ObjectType::Standard, uid,
                               Record::LevelObjectLayer::Mid);
}

// Keeps the order of levelObjects, so comparing the result checks the order of the build as well
// as the numbers.
std::vector<std::int32_t> Uids(const Level& level) {
    std::vector<std::int32_t> uids;
    for (const auto& o : level.levelObjects) uids.push_back(o->uid);
    return uids;
}

TEST(LevelHost, BuildsTheDefaultLevelAndGivesBackTheSameRecord) {
    LevelHostScene scene;
    const Record::LevelClass file = DefaultRecord();
    Level& level = scene.Open(DEFAULT_LEVEL_FILE);
    ASSERT_TRUE(level.creationComplete);
    EXPECT_EQ(level.levelObjects.size(), file.levelObjects.size());
    EXPECT_TRUE(level.StartCheckpoint);
    EXPECT_TRUE(level.locationObject);
    // The streamed message is evaluated only when the check fails, and then errors has at least
    // one entry, so front() is valid.
    EXPECT_TRUE(scene.errors.empty()) << scene.errors.front();

    // Writes the live scene objects back into levelClass. The comparisons after it therefore cover
    // the whole round trip from file to scene and back to a record.
    level.ParseLevelToLevelClass();
    EXPECT_EQ(level.levelClass.levelObjects, file.levelObjects);
    EXPECT_EQ(level.levelClass.bikePos, file.bikePos);
    EXPECT_EQ(level.levelClass.bikeRot, file.bikeRot);
    EXPECT_EQ(level.levelClass.finishPos, file.finishPos);
    EXPECT_EQ(level.levelClass.finishHided, file.finishHided);
    ASSERT_TRUE(level.levelClass.finish.has_value());
    EXPECT_EQ(level.levelClass.finish->name, "Finish");
}

TEST(LevelHost, ObjectsWithoutUidGetOneAboveTheLargestAndUidsAreNeverReused) {
    LevelHostScene scene;
    Record::LevelClass record = DefaultRecord();
    // The largest uid in the file is 7, so the two pieces without one get 8 and 9 in list order.
    // The smaller uid 3 is kept as it stands, which gives 7, 8, 3, 9.
    record.levelObjects = {Object("Flat8", 0, 7), Object("Flat4", 8), Object("Crate", 2, 3), Object("Flat4", 12)};
    Level& level = scene.Open(WriteLevel(record, "uids"));
    EXPECT_EQ(Uids(level), (std::vector<std::int32_t>{7, 8, 3, 9}));

    Objects::LevelObjectSettings* placed =
        level.CreateObject({0, 0, 20}, {1, 0, 0, 0}, "Block1", false, false, 0, Record::ObjectType::Standard, false, -1, nullptr);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->uid, 10);
    EXPECT_FALSE(placed->Parse().data.has_value());
    // The piece leaves the level's list before its scene object is destroyed, so the list holds no
    // entry for a dead object when the next piece is created.
    std::erase(level.levelObjects, Engine::Ref<Objects::LevelObjectSettings>(placed));
    scene.engine.Destroy(placed->sceneObject());
    scene.Frames(1);
    auto* next = level.CreateObject({0, 0, 20}, {1, 0, 0, 0}, "Block1", false, false, 0, Record::ObjectType::Standard, false, -1, nullptr);
    ASSERT_NE(next, nullptr);
    // With uid 10 gone, the largest uid left in the list is 9. Taking the largest plus one again
    // would hand out 10 a second time; 11 shows that the count only moves forward.
    EXPECT_EQ(next->uid, 11);
}

TEST(LevelHost, AKeyWithSpacesFindsItsTemplateAndKeepsItsName) {
    LevelHostScene scene;
    Record::LevelClass record = DefaultRecord();
    // Spaces are ignored for the template lookup alone: "Flat 8" finds Flat8 and " Cra te " finds
    // Crate. The scene object and the parsed record keep the spelling of the file, so saving does
    // not rewrite the key.
    record.levelObjects = {Object("Flat 8", 0), Object(" Cra te ", 3)};
    Level& level = scene.Open(WriteLevel(record, "spaces"));
    ASSERT_EQ(level.levelObjects.size(), 2u);
    EXPECT_EQ(level.levelObjects[0]->sceneObject().name(), "Flat 8");
    EXPECT_EQ(level.levelObjects[1]->sceneObject().name(), " Cra te ");
    EXPECT_EQ(level.levelObjects[1]->Parse().name, " Cra te ");
}

TEST(LevelHost, TheSceneryStaysForTheSameLocationAndIsReplacedForAnother) {
    LevelHostScene scene;
    Level& level = scene.Open(DEFAULT_LEVEL_FILE);
    // A Ref turns false once its object is destroyed, which lets the test ask later whether the
    // old scenery is gone. A raw pointer could not be tested that way.
    Engine::Ref<Engine::SceneObject> desert = level.locationObject;
    ASSERT_TRUE(desert);
    // A second build with the location unchanged must leave the very same scenery object in place,
    // not an equal new one.
    level.SetupAndBuildLevel();
    EXPECT_EQ(level.locationObject, desert.get());
    level.UpdateLocationObject(Record::LevelLocation::Forest);
    scene.Frames(1);
    EXPECT_FALSE(desert);
    ASSERT_TRUE(level.locationObject);
    EXPECT_EQ(level.locationObject->name(), "Forest");
}

TEST(LevelHost, RebuildSwitchesObjectsBackOnBeforeTheyReset) {
    LevelHostScene scene;
    Level& level = scene.Open(DEFAULT_LEVEL_FILE);
    // The test picks the objects at index 1 and 7, so it needs at least eight.
    ASSERT_GE(level.levelObjects.size(), 8u);
    std::vector<Engine::Ref<Objects::LevelObjectSettings>> switchedOff = {level.levelObjects[1], level.levelObjects[7]};
    for (auto& o : switchedOff) o->sceneObject().SetActive(false);
    std::vector<bool> activeAtReset;
    // Only the address of probe matters: it identifies this listener so that Unlisten can find it
    // again.
    int probe = 0;
    // The states are recorded while RESET_OBJECTS is being handled. Looking after the rebuild
    // would show that the objects are on, but not that they were on before the reset.
    EventManager::Listen(Events::RESET_OBJECTS, &probe, [&] {
        for (auto& o : switchedOff) activeAtReset.push_back(o->sceneObject().activeSelf());
    });
    EventManager::Trigger(Events::REBUILD_LEVEL);
    // The listener captures local variables by reference, so it has to go before they do.
    EventManager::Unlisten(Events::RESET_OBJECTS, &probe);
    // Two objects and two entries also mean that the reset event came exactly once during the
    // rebuild.
    EXPECT_EQ(activeAtReset, (std::vector<bool>{true, true}));
}

// Snap points take part only while editing: a change of game state shows or hides them all.
TEST(LevelHost, AGameStateChangeShowsSnapPointsOnlyInTheEditor) {
    LevelHostScene scene;
    Level& level = scene.Open(DEFAULT_LEVEL_FILE);
    ASSERT_GE(level.levelObjects.size(), 2u);
    Objects::Snap* snap = level.levelObjects[1]->snapScript.get();
    ASSERT_NE(snap, nullptr);
    ASSERT_EQ(snap->snapPoints().size(), 2u);
    auto pointsActive = [&] { return snap->snapPoints()[0].snapPoint->activeSelf() && snap->snapPoints()[1].snapPoint->activeSelf(); };
    EXPECT_FALSE(pointsActive());
    PlaySessionState state;
    PlaySessionState::SetCurrent(&state);
    // The state is set before the event is triggered. The check follows with no frame in between,
    // so the snap points must react within Trigger itself.
    state.gameState = GameState::Editor;
    EventManager::Trigger(Events::TOGGLE_GAME_STATE);
    EXPECT_TRUE(pointsActive());
    state.gameState = GameState::Game;
    EventManager::Trigger(Events::TOGGLE_GAME_STATE);
    EXPECT_FALSE(pointsActive());
    // The current state points at a local variable of this test and must be cleared before that
    // variable goes out of scope.
    PlaySessionState::SetCurrent(nullptr);
}

// The editor's undo puts a stored record back onto the object with the same uid.
TEST(LevelHost, SetParamsRestoresAStoredRecordOntoItsObject) {
    LevelHostScene scene;
    Level& level = scene.Open(DEFAULT_LEVEL_FILE);
    auto rock = std::find_if(level.levelObjects.begin(), level.levelObjects.end(),
                             [](const auto& object) { return object->sceneObject().name() == "Rock1"; });
    ASSERT_NE(rock, level.levelObjects.end());
    Objects::LevelObjectSettings& moved = **rock;
    // The snapshot is taken before position, gravity and rotation change. Equality of the whole
    // record after SetParams then shows that all three were put back.
    const Record::LevelObject before = moved.Parse();
    moved.transform().SetPosition({0, 9, 9});
    moved.gravity = !moved.gravity;
    moved.SetYRotation(90.0f);
    level.SetParams(before.uid, before);
    EXPECT_EQ(moved.Parse(), before);
    level.SetParams(12345, Object("Flat4", 99));  // no such uid: nothing changes
    EXPECT_EQ(moved.Parse(), before);
}

// A build shows the level's display name in the name field, unless the field is left empty.
TEST(LevelHost, ABuildShowsTheDisplayNameInTheNameField) {
    LevelHostScene scene;
    Record::LevelClass record = DefaultRecord();
    // The name field shows only what stands before the dash, here "Dune Run".
    record.name = "Dune Run-20250101120000AMD";
    const std::string file = WriteLevel(record, "named");
    Level& level = scene.Open(file);
    // The first pass expects the old text to be replaced, the second expects an empty field to
    // stay empty.
    for (const char* shown : {"old name", ""}) {
        auto* field = scene.engine.CreateObject("Name").AddComponent<Engine::TextInput>();
        field->SetText(shown);
        level.levelNameInputField = field;
        // The flag is still true from Open. Unless it is cleared, the wait below would end at once
        // and the field could be checked before the new build is done.
        level.creationComplete = false;
        level.SetupAndBuild();
        for (int i = 0; i < 5 && !level.creationComplete; ++i) scene.Frames(1);
        ASSERT_TRUE(level.creationComplete);
        EXPECT_EQ(field->text(), std::string(shown).empty() ? "" : "Dune Run");
    }
}

TEST(LevelHost, TheEditorResetBuildsTheShippedDefaultLevel) {
    LevelHostScene scene;
    Record::LevelClass record = DefaultRecord();
    // The file opened first holds a single piece, so the object count after the reset can only
    // match if the default level was really built.
    record.levelObjects = {Object("Flat4", 0)};
    Level& level = scene.Open(WriteLevel(record, "reset"));
    ASSERT_EQ(level.levelObjects.size(), 1u);
    level.ResetLevel();
    EXPECT_EQ(level.levelClass.name, "-D");
    EXPECT_EQ(level.levelObjects.size(), DefaultRecord().levelObjects.size());
    // The name "-D" has nothing before its dash, so the display name comes out empty.
    EXPECT_EQ(level.ParseLevelName(), "");
}

// A fallback build completes like any other, so creationComplete alone cannot tell the two apart.
// The object count shows which level was built, and the log has to name both the fallback and the
// path that failed.
TEST(LevelHost, ARunWhoseLevelCannotBeReadRidesTheDefaultLevelAndSaysSo) {
    LevelHostScene scene;
    const std::string missing = (std::filesystem::temp_directory_path() / "vantoro-no-such-level.lvl").string();
    Level& level = scene.Open(missing);
    ASSERT_TRUE(level.creationComplete);
    EXPECT_EQ(level.levelObjects.size(), DefaultRecord().levelObjects.size());
    EXPECT_TRUE(scene.Logged("the default level is ridden instead"));
    EXPECT_TRUE(scene.Logged(missing));
}

TEST(LevelHost, AMissingBikeIsALoggedErrorAndNoBike) {
    LevelHostScene scene;
    Level& level = scene.Open(DEFAULT_LEVEL_FILE);
    // The bike templates may be absent from the assets, so the expectations for index 0 follow
    // what the library holds and the test works either way.
    const bool shipped = Engine::TemplateLibrary::Global().Find("Bikes/DirtBike") != nullptr;
    Engine::Transform* bike = level.CreateOrReplaceCurrentBike(0);
    EXPECT_EQ(bike != nullptr, shipped);
    // Index 9 has no bike whether or not the assets are there, so the error from the lookup is
    // expected in both cases.
    EXPECT_EQ(level.CreateOrReplaceCurrentBike(9), nullptr);
    EXPECT_TRUE(scene.Logged("AssetProvider::GetBikeByIndex"));
    if (!shipped) {
        EXPECT_TRUE(scene.Logged("no bike asset \"Bikes/DirtBike\""));
    }
}

// Records only ever written by the game can still arrive damaged or made by hand: whatever they
// hold, the build finishes, builds what it can and logs the rest.
TEST(LevelHost, ABuiltLevelHasTheChosenBikeStandingUnderTheBikeRootInItsOutfit) {
    if (!Engine::TemplateLibrary::Global().Find("Bikes/TrialBike")) GTEST_SKIP() << "no shipped bikes";
    // The override has to be in place before Open, because the bike is chosen during the build.
    ASSERT_TRUE(Gameplay::Bike::BikeSelection::SetOverride("Bikes/TrialBike"));
    LevelHostScene scene;
    Level& level = scene.Open(DEFAULT_LEVEL_FILE);
    // Cleared right after the build and ahead of the assertions, since a failing ASSERT leaves the
    // test early and would carry the override into later tests.
    Gameplay::Bike::BikeSelection::ClearOverride();
    ASSERT_TRUE(level.currentBike);
    EXPECT_EQ(level.currentBike->name(), "TrialBike");
    EXPECT_EQ(level.currentBike->transform().parent(), &level.bikes->transform());
    const auto* parts = level.currentBike->GetComponent<Gameplay::Bike::BikeParts>();
    ASSERT_NE(parts, nullptr);
    EXPECT_TRUE(parts->ragdoll && parts->characterPhysicController);
    // Dressing fills the bike root's outfit lists from the rider and puts the saved choice on.
    const auto* outfits = level.bikes->GetComponent<Gameplay::Bike::CharacterMeshes>();
    ASSERT_NE(outfits, nullptr);
    EXPECT_FALSE(outfits->helmetMeshes.empty());
    ASSERT_TRUE(parts->helmet);
    EXPECT_EQ(parts->helmet->mesh(), outfits->helmetMeshes.front());
    EXPECT_FALSE(scene.Logged("BikeParts::UpdateMeshes"));
}

TEST(LevelHost, HostileRecordsBuildWhatTheyCanAndLogTheRest) {
    LevelHostScene scene;
    Record::LevelClass record = DefaultRecord();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Record::LevelObject unknown = Object("NoSuchPiece", 0);
    Record::LevelObject nanPosition = Object("Flat4", 0);
    nanPosition.pos = Record::MyVector(0, nan, 4);
    Record::LevelObject zeroRotation = Object("Flat4", 0);
    zeroRotation.rot = Record::MyQuaternion(0, 0, 0, 0);
    Record::LevelObject wrongTypes = Object("Crate", 6);
    wrongTypes.data.emplace();
    // The key exists for a crate but holds a float, the wrong type. That costs the crate only this
    // value and a log line, not its place in the level.
    wrongTypes.data->Set("toggleUid", 2.5f);
    wrongTypes.data->Set("nobodyReadsThis", true);
    // Entries 0 to 2 are refused for an unknown key, a NaN position and a rotation of length zero.
    // The crate and the last platform are built, which makes two objects. The log names refused
    // pieces by their index in this list, hence "object 1" and "object 2".
    record.levelObjects = {unknown, nanPosition, zeroRotation, wrongTypes, Object("Flat8", 10)};
    record.bikePos = Record::MyVector(nan, nan, nan);
    Level& level = scene.Open(WriteLevel(record, "hostile"));
    ASSERT_TRUE(level.creationComplete);
    EXPECT_EQ(level.levelObjects.size(), 2u);
    EXPECT_TRUE(scene.Logged("\"NoSuchPiece\""));
    EXPECT_TRUE(scene.Logged("object 1 \"Flat4\""));
    EXPECT_TRUE(scene.Logged("object 2 \"Flat4\""));
    EXPECT_TRUE(scene.Logged("Crate: key \"toggleUid\" holds Single"));
    // The record's bike position is NaN throughout, and it must not reach the transform of the
    // bike root.
    EXPECT_TRUE(std::isfinite(level.bikes->transform().position().y));
}

TEST(LevelHost, ALevelOfTenThousandEntriesBuilds) {
    LevelHostScene scene;
    Record::LevelClass record = DefaultRecord();
    record.levelObjects.clear();
    // Each tenth entry is a real piece: i = 0, 10, up to 9990, which makes 1000 objects. The other
    // 9000 name templates that do not exist. As i is also the uid, the last object built has uid
    // 9990.
    for (int i = 0; i < 10000; ++i)
        record.levelObjects.push_back(Object(i % 10 == 0 ? "Flat4" : "Missing" + std::to_string(i % 7), static_cast<float>(i) * 4.0f, i));
    // Drops the lines below Warning for this very large build; errors about missing templates
    // still pass.
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    Level& level = scene.Open(WriteLevel(record, "large"));
    ASSERT_TRUE(level.creationComplete);
    EXPECT_EQ(level.levelObjects.size(), 1000u);
    EXPECT_EQ(level.levelObjects.back()->uid, 9990);
}

}  // namespace
}  // namespace Vantoro::Core
