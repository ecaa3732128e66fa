// Jointed objects in the real "Game" scene: a level holding every one of them keeps every setting
// through save, load and build, and a retry puts a released joint back the way the level began.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/session/in_game_controller.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "level/level_file_operations.h"
#include "level_host_scene.h"
#include "objects/joints/hinge_object.h"
#include "objects/joints/metal_rope_object.h"
#include "objects/joints/pin_object.h"
#include "objects/level_object_settings_hideable.h"
#include "objects/toggles/toggle_script.h"

namespace Vantoro::Objects {
namespace {
namespace Record = ::Vantoro::Level;
using Core::Testing::DEFAULT_LEVEL_FILE;
using Core::Testing::LevelHostScene;
using Engine::Vec3;

// Adds jointed objects to the default level, saves it as a temporary file and opens that in the
// real game scene. One test writes the built scene back into records and compares them with those
// saved. The JointsRun tests open the same level, wait for the session to be ready, and then check
// the hidden hinge or release the joints and retry. Uids tie the records together: the pin and the
// rope name the toggle's, and the toggle lists theirs.
constexpr std::int32_t TOGGLE_UID = 40;
// Far along the track from the start, where the bike never gets in the tests.
constexpr float SITE = 80.0f;

// The rotation is given as x, y, z, w, so the default means no turn, and {1, 0, 0, 0} is half a
// turn about x.
Record::LevelObject Object(const std::string& key, Vec3 pos, std::int32_t uid, bool gravity,
                           Record::MyQuaternion rot = {0.0f, 0.0f, 0.0f, 1.0f}) {
    return Record::LevelObject(key, {pos.x, pos.y, pos.z}, rot, gravity, 0.0f, Record::ObjectType::Standard, uid,
                               Record::LevelObjectLayer::Mid);
}

// An unset hidden leaves the key out, which is not the same record as a stored false; the rope is
// written that way.
Record::SettingsTable Table(bool linked, std::optional<bool> hidden) {
    Record::SettingsTable table;
    if (linked) table.Set("toggleUid", TOGGLE_UID);
    if (hidden) table.Set("hidden", *hidden);
    return table;
}

// A plank hinged at one end and pinned at the other, a rope hanging a crate, a hinged platform
// and a spinning wheel, on ground of their own; the toggle releases the pin and the rope.
Record::LevelClass JointsLevel() {
    auto record = Record::LevelFileOperations("").LoadFullPathLevel(DEFAULT_LEVEL_FILE);
    EXPECT_TRUE(record.has_value());
    // EXPECT_TRUE does not stop the function, so a failed load goes on with an empty level instead
    // of reading an empty optional.
    Record::LevelClass level = record.value_or(Record::LevelClass{});
    auto& objects = level.levelObjects;
    objects.push_back(Object("Flat16", {0, 0, SITE}, 100, false));
    objects.push_back(Object("Flat16", {0, 0, SITE + 16}, 101, false));
    objects.push_back(Object("Plank", {0, 4, SITE - 2}, 102, true));
    // The hinge and the pin lie 1.8 to either side of the plank's centre at SITE - 2, one near
    // each end.
    Record::LevelObject hinge = Object("Hinge", {0, 4.1f, SITE - 3.8f}, 103, false);
    hinge.data = Table(false, true);
    objects.push_back(hinge);
    Record::LevelObject pin = Object("Pin", {0, 4.1f, SITE - 0.2f}, 104, false);
    pin.data = Table(true, false);
    objects.push_back(pin);
    objects.push_back(Object("Crate", {0, 3.5f, SITE + 6}, 105, true));
    // Turned upside down: the upper end hangs down onto the crate.
    Record::LevelObject rope = Object("MetalRope", {0, 7.0f, SITE + 6}, 106, true, {1.0f, 0.0f, 0.0f, 0.0f});
    rope.data = Table(true, std::nullopt);
    objects.push_back(rope);
    Record::LevelObject toggle = Object("Toggle", {0, 0, SITE + 30}, TOGGLE_UID, false);
    // The data must hold a table before Set can be called through it.
    toggle.data = Record::SettingsTable();
    // These are the uids given to the pin and the rope above and must stay in step with them. The
    // hinge, 103, is left out, so it keeps holding when the toggle fires.
    toggle.data->Set("uids", std::vector<std::int32_t>{104, 106});
    objects.push_back(toggle);
    objects.push_back(Object("HingedPlatform", {0, 3, SITE + 12}, 107, true));
    objects.push_back(Object("SpinningWheel", {0, 3, SITE + 20}, 108, false));
    return level;
}

// The name keeps the round-trip test's file apart from that of JointsRun. The path is returned
// even when saving fails, as the check only records the failure.
std::string WriteLevel(Record::LevelClass level, const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("vantoro-" + name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".lvl");
    EXPECT_TRUE(Record::LevelFileOperations("").SaveLevel(level, "", path.string(), true));
    return path.string();
}

// Takes the first object with the name, skipping empty entries. Null can mean that no object has
// that name or that the one found has no T.
template <class T>
T* Find(Core::Level& level, const std::string& name) {
    for (const auto& settings : level.levelObjects)
        if (settings && settings->sceneObject().name() == name) return settings->GetComponent<T>();
    return nullptr;
}

TEST(JointsLevel, EveryJointedObjectKeepsEverySettingThroughSaveLoadAndBuild) {
    LevelHostScene scene;
    const Record::LevelClass written = JointsLevel();
    Core::Level& level = scene.Open(WriteLevel(written, "joints-round-trip"));
    ASSERT_TRUE(level.creationComplete);
    EXPECT_TRUE(scene.errors.empty()) << scene.errors.front();
    scene.Frames(5);

    // Built and set up, not only parsed back: the joints hold what they lie over.
    auto* pin = Find<PinObject>(level, "Pin");
    auto* rope = Find<MetalRopeObject>(level, "MetalRope");
    ASSERT_TRUE(pin && rope);
    EXPECT_NE(pin->joint(), nullptr);
    EXPECT_NE(rope->hingeTop(), nullptr);
    EXPECT_EQ(pin->GetToggleUid(), TOGGLE_UID);
    EXPECT_TRUE(Find<LevelObjectSettingsHideable>(level, "Hinge")->hidden);

    // Rebuilds the records from the live objects, so the comparison covers the built scene and not
    // just the file parser.
    level.ParseLevelToLevelClass();
    // The whole list is compared, the default level's own objects included.
    EXPECT_EQ(level.levelClass.levelObjects, written.levelObjects);
}

class JointsRun : public ::testing::Test {
protected:
    void SetUp() override {
        level = &scene.Open(WriteLevel(JointsLevel(), "joints-run"));
        // The session comes up over several frames, so up to 30 are run one by one, stopping once
        // it exists and is ready. If it never is, the asserts below fail the setup and the test
        // body does not run.
        for (int i = 0; i < 30 && !(Core::InGameController::Instance() && Core::InGameController::Instance()->isReady); ++i)
            scene.Frames(1);
        ASSERT_NE(Core::InGameController::Instance(), nullptr);
        ASSERT_TRUE(Core::InGameController::Instance()->isReady);
    }
    Core::InGameController& session() { return *Core::InGameController::Instance(); }
    // Holds the accelerator for the given time at 30 frames a second, rounded to the nearest
    // frame: 0.5 s is 15 frames.
    void Ride(float seconds) {
        session().Accelerate();
        scene.Frames(static_cast<int>(seconds * 30.0f + 0.5f));
        session().ButtonUp(0);
    }
    Engine::SceneObject& Plank() { return Find<LevelObjectSettings>(*level, "Plank")->sceneObject(); }

    LevelHostScene scene;
    Core::Level* level = nullptr;
};

TEST_F(JointsRun, AHiddenHingeIsInvisibleInPlay) {
    auto* hinge = Find<HingeObject>(*level, "Hinge");
    ASSERT_NE(hinge, nullptr);
    EXPECT_FALSE(hinge->visual().shown());
    // The pin's record stores hidden as false, so it shows that the hinge is invisible because of
    // its own setting.
    EXPECT_TRUE(Find<PinObject>(*level, "Pin")->visual().shown());
}

TEST_F(JointsRun, ARetryBringsJointsReleasedByTheToggleBackAsTheLevelBegan) {
    Engine::SceneObject& plank = Plank();
    // Copies, not references, as the plank moves before they are compared again after the retry.
    const Vec3 startPosition = plank.transform().position();
    const Engine::Quat startRotation = plank.transform().rotation();
    auto* pin = Find<PinObject>(*level, "Pin");
    auto* hinge = Find<HingeObject>(*level, "Hinge");
    auto* rope = Find<MetalRopeObject>(*level, "MetalRope");
    auto* toggle = Find<ToggleScript>(*level, "Toggle");
    ASSERT_TRUE(pin && hinge && rope && toggle);
    ASSERT_NE(pin->joint(), nullptr);
    const float visualDepth = pin->visual().transform()->localPosition().x;

    Ride(0.5f);
    EXPECT_LT(glm::distance(plank.transform().position(), startPosition), 0.01f) << "held by both joints";
    // Called directly, because the bike does not get as far as the toggle.
    toggle->Activate();
    EXPECT_FALSE(rope->sceneObject().activeSelf()) << "the rope linked to the same toggle lets go too";
    EXPECT_TRUE(hinge->sceneObject().activeSelf());
    // The plank swings and may be on its way up again at the end, so its lowest height over the 45
    // frames, 1.5 s, is kept.
    float lowest = startPosition.y;
    session().Accelerate();
    for (int frame = 0; frame < 45; ++frame) {
        scene.Frames(1);
        lowest = std::min(lowest, plank.transform().position().y);
    }
    session().ButtonUp(0);
    EXPECT_FALSE(pin->sceneObject().activeSelf());
    EXPECT_LT(lowest, startPosition.y - 1.5f) << "it swung down on its hinge";

    session().Retry();
    EXPECT_TRUE(pin->sceneObject().activeSelf());
    ASSERT_NE(pin->joint(), nullptr);
    EXPECT_EQ(pin->carrier(), &pin->sceneObject());
    EXPECT_EQ(pin->joint()->connectedBody(), plank.GetComponent<Engine::Rigidbody>());
    ASSERT_NE(hinge->joint(), nullptr);
    // Compared exactly and with no frame run since Retry, so the plank must be put back to its
    // starting values and not merely settle near them.
    EXPECT_EQ(plank.transform().position(), startPosition);
    EXPECT_EQ(plank.transform().rotation(), startRotation);
    // Setup shifts the visual to the depth of what it finds, so the same depth again shows that
    // the retry did not add a second shift to the first.
    EXPECT_FLOAT_EQ(pin->visual().transform()->localPosition().x, visualDepth);
    EXPECT_FALSE(hinge->visual().shown());
    EXPECT_TRUE(rope->sceneObject().activeSelf());
    EXPECT_NE(rope->hingeTop(), nullptr);

    // A joint that exists need not hold, so the plank is put through another second of physics.
    Ride(1.0f);
    EXPECT_LT(glm::distance(plank.transform().position(), startPosition), 0.01f) << "held again after the retry";
    EXPECT_TRUE(scene.errors.empty()) << scene.errors.front();
}

}  // namespace
}  // namespace Vantoro::Objects
