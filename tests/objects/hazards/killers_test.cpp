// Hazards that throw the rider off: who they answer, from which side, and when the world ignores them.
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "hazard_scene.h"
#include "objects/hazards/kill_on_collision.h"
#include "objects/hazards/wind_area.h"

namespace Vantoro::Objects {
namespace {
using Testing::HazardScene;
using V = Engine::Vec3;

// Sends a rider or a crate into a hazard and reads the scene's ragdolls counter to see whether a
// crash was asked for. The tests vary who touches it, which face is touched, and the state of
// play. For touches and faces the hazard is placed, Unfreeze is called and a moving body hits it;
// for the state of play the flags are set by hand and a kinematic rider waits inside the volume.
struct Touch {
    const char* name;
    const char* hazard;
    V hazardAt;
    bool rider;  // false: a crate on the default layer touches it instead
    V from;
    V velocity;
    bool crashes;
};
void PrintTo(const Touch& c, std::ostream* out) { *out << c.name; }

class EachHazard : public ::testing::TestWithParam<Touch> {};

TEST_P(EachHazard, ThrowsTheRiderOffAndLeavesEverythingElseAlone) {
    const Touch& row = GetParam();
    HazardScene scene;
    scene.Place(row.hazard, row.hazardAt);
    scene.Unfreeze();
    if (row.rider)
        scene.Rider(row.from, row.velocity);
    else
        scene.Crate(row.from, row.velocity);
    // 45 steps are 0.75 s, enough for the 6 m/s rows to cover 4.5 m, from z = -3 past the zone's
    // origin.
    scene.Steps(45);
    EXPECT_EQ(scene.ragdolls > 0, row.crashes);
    // The message after the check is evaluated only when it fails, so front() is not reached with
    // an empty list.
    EXPECT_TRUE(scene.errors.empty()) << scene.errors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Hazards, EachHazard,
    ::testing::Values(Touch{"LavaUnderTheRider", "LavaStrip", {}, true, {0, 0.6f, 0}, {0, -2, 0}, true},
                      Touch{"LavaUnderACrate", "LavaStrip", {}, false, {0, 0.6f, 0}, {0, -2, 0}, false},
                      Touch{"SpikesUnderTheRider", "SpikesFloor", {}, true, {0, 0.9f, 0}, {0, -2, 0}, true},
                      Touch{"SpikesUnderACrate", "SpikesFloor", {}, false, {0, 0.9f, 0}, {0, -2, 0}, false},
                      Touch{"SawUnderTheRider", "Saw", {0, 1, 0}, true, {0, 2.6f, 0}, {0, -2, 0}, true},
                      Touch{"SawUnderACrate", "Saw", {0, 1, 0}, false, {0, 2.6f, 0}, {0, -2, 0}, false},
                      Touch{"JumpOffZoneEntered", "JumpOffZone", {}, true, {0, 1, -3}, {0, 0, 6}, true},
                      Touch{"JumpOffZoneCrossedByACrate", "JumpOffZone", {}, false, {0, 1, -3}, {0, 0, 6}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JumpOff, AsksOnceAndLeavesADeadRiderAlone) {
    HazardScene scene;
    scene.Place("JumpOffZone", {});
    scene.Unfreeze();
    // Kinematic, so the rider stays in the zone for the whole run. The scene sets state.dead on
    // the first crash, and that has to keep the zone quiet afterwards.
    scene.Rider({0, 1, 0}, {}, true);
    scene.Steps(20);
    EXPECT_EQ(scene.ragdolls, 1) << "the rider stays in the zone, but is dead after the first crash";
}

struct Side {
    const char* name;
    KillDirection direction;
    V from;
    V velocity;
    bool crashes;
};
void PrintTo(const Side& c, std::ostream* out) { *out << c.name; }

class KillerSide : public ::testing::TestWithParam<Side> {};

// The lava strip's top lies at y = 0 and its ends at z = ±2; the rider flies without gravity.
TEST_P(KillerSide, OnlyTheDeadlySideKills) {
    const Side& row = GetParam();
    HazardScene scene;
    auto& lava = scene.Place("LavaStrip", {});
    lava.GetComponent<KillOnCollision>()->direction = row.direction;
    scene.Unfreeze();
    scene.Rider(row.from, row.velocity).SetUseGravity(false);
    // Without gravity the path is straight: a ball of radius 0.3 coming down from y = 0.6 at 3 m/s
    // meets the top after 0.1 s, or 6 steps, well within the 40.
    scene.Steps(40);
    EXPECT_EQ(scene.ragdolls > 0, row.crashes);
}

// The direction names the face that kills, not the way the rider moves: RightHitFromLeft flies
// towards +x into the left face and lives, RightHitFromRight flies towards -x into the right face
// and crashes.
INSTANTIATE_TEST_SUITE_P(Directions, KillerSide,
                         ::testing::Values(Side{"TopHitFromAbove", KillDirection::Top, {0, 0.6f, 0}, {0, -3, 0}, true},
                                           Side{"TopHitFromTheSide", KillDirection::Top, {0, -0.1f, -3}, {0, 0, 3}, false},
                                           Side{"AllHitFromTheSide", KillDirection::All, {0, -0.1f, -3}, {0, 0, 3}, true},
                                           Side{"BotHitFromAbove", KillDirection::Bot, {0, 0.6f, 0}, {0, -3, 0}, false},
                                           Side{"BotHitFromBelow", KillDirection::Bot, {0, -0.8f, 0}, {0, 3, 0}, true},
                                           Side{"LeftHitFromLeft", KillDirection::Left, {-1.2f, -0.1f, 0}, {3, 0, 0}, true},
                                           Side{"RightHitFromLeft", KillDirection::Right, {-1.2f, -0.1f, 0}, {3, 0, 0}, false},
                                           Side{"RightHitFromRight", KillDirection::Right, {1.2f, -0.1f, 0}, {-3, 0, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KillerSide, IsTheKillersOwnSideWhereverItIsTurned) {
    HazardScene scene;
    auto& lava = scene.Place("LavaStrip", {});
    lava.transform().SetRotation(Engine::AngleAxis(180.0f, {0, 0, 1}));  // upside down: its top faces the ground
    scene.Unfreeze();
    scene.Rider({0, 0.6f, 0}, {0, -3, 0}).SetUseGravity(false);
    scene.Steps(40);
    EXPECT_EQ(scene.ragdolls, 0) << "landing on its underside is harmless";
    // Starts one metre along the strip from the first rider, which is still in the scene. The
    // counter was 0 so far, so the 1 below belongs to this hit.
    scene.Rider({0, -0.8f, 1}, {0, 3, 0}).SetUseGravity(false);
    scene.Steps(40);
    EXPECT_EQ(scene.ragdolls, 1) << "its top is now below it";
}

// One state of play and whether hazards act in it. The Editing row shows that freezed = false is
// not enough: in the editor, gravityTest must be on as well.
struct PlayState {
    const char* name;
    Core::GameState gameState;
    bool freezed;
    bool editorPresent;
    bool gravityTest;
    bool acts;
};

// Pairs a hazard with its own sign of having acted, as the three leave different traces: a crash,
// a boost or an emptied list.
struct Volume {
    const char* name;
    const char* hazard;
    // Whether the hazard did something to a rider standing inside it (kinematic, as in a frozen world).
    std::function<bool(HazardScene&, Engine::Rigidbody& rider)> acted;
};

class FrozenWorld : public ::testing::TestWithParam<std::tuple<Volume, PlayState>> {};

TEST_P(FrozenWorld, IgnoresEveryVolumeHazard) {
    const auto& [volume, play] = GetParam();
    HazardScene scene;
    scene.Place(volume.hazard, {});
    // Written straight into the state before the first step, with no Unfreeze, so the hazard does
    // not run even one step under other settings.
    scene.state.gameState = play.gameState;
    scene.state.freezed = play.freezed;
    scene.state.editorPresent = play.editorPresent;
    scene.state.gravityTest = play.gravityTest;
    Engine::Rigidbody& rider = scene.Rider({0, 1, 0}, {}, true);
    scene.Steps(10);
    EXPECT_EQ(volume.acted(scene, rider), play.acts);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, FrozenWorld,
    ::testing::Combine(
        ::testing::Values(Volume{"JumpOff", "JumpOffZone", [](HazardScene& s, Engine::Rigidbody&) { return s.ragdolls > 0; }},
                          Volume{"Boost", "BoostPad", [](HazardScene& s, Engine::Rigidbody&) { return !s.boosts.empty(); }},
                          // A fan drops a kinematic body from its list only when it runs.
                          Volume{"Fan", "Fan",
                                 [](HazardScene& s, Engine::Rigidbody&) {
                                     auto* wind = s.engine.FindObjectOfType<WindArea>();
                                     // A missing WindArea counts as not acted. In a stopped fan
                                     // the rider stays listed, so the list is not empty and the
                                     // result is false.
                                     return wind && wind->affectedColliders.empty();
                                 }}),
        ::testing::Values(PlayState{"Playing", Core::GameState::Game, false, false, false, true},
                          PlayState{"Frozen", Core::GameState::Game, true, false, false, false},
                          PlayState{"Editing", Core::GameState::Editor, false, true, false, false},
                          PlayState{"GravityTest", Core::GameState::Editor, false, true, true, true})),
    [](const auto& info) {
        // Joins both names, as in BoostFrozen; gtest needs a unique name for each of the 3 x 4
        // cases.
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace Vantoro::Objects
