// The TNT box and the explosive barrel: who the blast pushes and how hard, when it throws the
// rider off, and how it takes its fire from the pools.
#include <gtest/gtest.h>

#include <ostream>

#include "breakables_scene.h"
#include "core/pools/pool_list.h"
#include "core/pools/pools.h"
#include "objects/breakables/breakable.h"
#include "objects/breakables/explosive.h"
#include "objects/breakables/tnt_object.h"

namespace Vantoro::Objects {
namespace {
using Testing::BreakablesScene;

constexpr int BIKE_LAYER = 8;
constexpr int RIDER_LAYER = 9;
constexpr int RAGDOLL_LAYER = 10;

TntObject& PlaceTnt(BreakablesScene& scene, Engine::Vec3 at, bool collideBike, bool isLethal, float force = 1000.0f) {
    Engine::SceneObject& box = scene.Place("Objects/Breakables/TntCrate", at);
    auto& settings = *box.GetComponent<LevelObjectSettingsTnt>();
    settings.collideBike = collideBike;
    settings.isLethal = isLethal;
    settings.force = force;
    Core::EventManager::Trigger(Core::Events::SETUP_OBJECTS);
    return *box.GetComponent<TntObject>();
}

struct PushCase {
    const char* name;
    bool collideBike;
    bool bikePushed;
};
void PrintTo(const PushCase& c, std::ostream* out) { *out << c.name; }

class TntPush : public ::testing::TestWithParam<PushCase> {};

// Bodies within the radius fly off, the ragdoll's parts with a tenth of the push, the bike's own
// bodies only when the box is set to collide with the bike; nothing beyond the radius moves.
TEST_P(TntPush, PushesBodiesWithinItsRadiusAndTheRidersPartsWithATenth) {
    const PushCase& c = GetParam();
    BreakablesScene scene;
    TntObject& tnt = PlaceTnt(scene, {0, 0, 0}, c.collideBike, false);
    ASSERT_FLOAT_EQ(tnt.force, 1000.0f);
    auto& crate = scene.Body("Crate", {0, 0.5f, 2.0f}, 0);
    auto& bone = scene.Body("Bone", {0, 0.5f, -2.0f}, RAGDOLL_LAYER);
    auto& frame = scene.Body("Frame", {0, 2.5f, 0.0f}, BIKE_LAYER);
    auto& far = scene.Body("Far", {0, 0.5f, 8.0f}, 0);
    scene.Frames(1);
    tnt.ActivateByToggle();
    scene.Frames(1);
    const float crateSpeed = glm::length(crate.velocity());
    EXPECT_GT(crateSpeed, 0.5f);
    EXPECT_GT(crate.velocity().z, 0.0f) << "away from the box";
    EXPECT_NEAR(glm::length(bone.velocity()) / crateSpeed, 0.1f, 0.01f);
    EXPECT_LT(bone.velocity().z, 0.0f);
    EXPECT_EQ(glm::length(frame.velocity()) > 0.1f, c.bikePushed);
    EXPECT_EQ(far.velocity(), Engine::Vec3(0.0f));
    EXPECT_EQ(scene.ragdollEvents, 0) << "not lethal";
    EXPECT_EQ(tnt.transform().position(), Breakable::PARKED_POSITION);
    EXPECT_FALSE(tnt.rend->enabled());

    const auto fires = [] {
        int burning = 0;
        for (auto& copy : Core::Pools::instance()->pools.at(Core::PoolableId::ExplosionFire)->pool)
            burning += copy->activeInHierarchy() ? 1 : 0;
        return burning;
    };
    const int burning = fires();
    tnt.ActivateByToggle();
    EXPECT_EQ(fires(), burning) << "a spent box does not go off again";
}

INSTANTIATE_TEST_SUITE_P(Cases, TntPush,
                         ::testing::Values(PushCase{"default_settings_leave_the_bike", false, false},
                                           PushCase{"collide_bike", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LethalCase {
    const char* name;
    bool isLethal;
    float riderDistance;
    bool thrownOff;
};
void PrintTo(const LethalCase& c, std::ostream* out) { *out << c.name; }

class TntLethal : public ::testing::TestWithParam<LethalCase> {};

TEST_P(TntLethal, ThrowsTheRiderOffOnlyWithAPlayerColliderInsideTheRadius) {
    const LethalCase& c = GetParam();
    BreakablesScene scene;
    TntObject& tnt = PlaceTnt(scene, {0, 0, 0}, false, c.isLethal);
    scene.Body("Rider", {0, 0.5f, c.riderDistance}, RIDER_LAYER);
    scene.Body("Crate", {0, 0.5f, -1.0f}, 0);
    scene.Frames(1);
    tnt.ActivateByToggle();
    EXPECT_EQ(scene.ragdollEvents > 0, c.thrownOff);
}

INSTANTIATE_TEST_SUITE_P(Cases, TntLethal,
                         ::testing::Values(LethalCase{"lethal_rider_inside", true, 3.0f, true},
                                           LethalCase{"lethal_rider_outside", true, 7.0f, false},
                                           LethalCase{"harmless_rider_inside", false, 3.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player-only barrel ignores a heavy crate landing on it, goes off at the rider's touch and
// always throws the rider off; the plain barrel goes off under the crate.
TEST(Explosive, APlayerOnlyChargeIgnoresCratesAndAlwaysThrowsTheRiderOff) {
    for (bool playerOnly : {true, false}) {
        SCOPED_TRACE(playerOnly ? "player only" : "plain");
        BreakablesScene scene;
        auto& barrel = *scene.Place("Objects/Breakables/ExplosiveBarrel", {0, 0, 0}).GetComponent<Explosive>();
        barrel.ragdollOnPlayerMask = playerOnly;
        Engine::Rigidbody& crate = scene.Body("Crate", {0, 3, 0}, 0, 20.0f);
        Engine::SceneObject& rider = scene.engine.CreateObject("Rider");
        rider.SetLayer(RIDER_LAYER);
        barrel.rigid->SetKinematic(false);
        barrel.Hit(barrel.detonateForce * 2.0f, crate.sceneObject(), &crate);
        EXPECT_EQ(barrel.spent(), !playerOnly);
        if (!playerOnly) {
            scene.Frames(2);
            EXPECT_LT(glm::distance(barrel.transform().position(), Breakable::PARKED_POSITION), 0.01f) << "parked";
            EXPECT_TRUE(barrel.rigid->isKinematic()) << "and inert";
            EXPECT_FALSE(barrel.rend->enabled());
            continue;
        }
        barrel.Hit(barrel.detonateForce * 0.5f, rider, nullptr);
        EXPECT_FALSE(barrel.spent()) << "too soft a touch";
        barrel.Hit(barrel.detonateForce * 1.5f, rider, nullptr);
        EXPECT_TRUE(barrel.spent());
        EXPECT_GT(scene.ragdollEvents, 0);
    }
}

// Six blasts in one frame from a pool of five: with growth allowed the sixth fire is a new copy
// with the next suffix; without, the sixth fire is refused (logged) and the blast still happens.
TEST(Explosive, ASixthFireFromAFullPoolGrowsThePoolOrIsRefused) {
    for (bool autoExpand : {true, false}) {
        SCOPED_TRACE(autoExpand ? "grows" : "fixed");
        BreakablesScene scene;
        auto* fire = Core::Pools::instance()->pools.at(Core::PoolableId::ExplosionFire).get();
        ASSERT_NE(fire, nullptr);
        ASSERT_EQ(fire->pool.size(), 5u);
        fire->autoExpand = autoExpand;
        std::vector<TntObject*> boxes;
        for (int i = 0; i < 6; ++i) boxes.push_back(&PlaceTnt(scene, {0, 0, 20.0f * i}, false, false));
        auto& crate = scene.Body("Crate", {0, 0.5f, 102.0f}, 0);
        scene.Frames(1);
        for (auto* box : boxes) box->ActivateByToggle();
        int burning = 0;
        for (auto& copy : fire->pool) burning += copy->activeInHierarchy() ? 1 : 0;
        if (autoExpand) {
            ASSERT_EQ(fire->pool.size(), 6u);
            EXPECT_EQ(fire->pool.back()->name(), "ExplosionFire5");
            EXPECT_EQ(burning, 6);
        } else {
            EXPECT_EQ(fire->pool.size(), 5u);
            EXPECT_EQ(burning, 5);
            EXPECT_TRUE(scene.Logged("Cant get item from pool"));
        }
        scene.Frames(1);
        EXPECT_GT(crate.velocity().z, 0.5f) << "the sixth box blew all the same";
        EXPECT_TRUE(boxes.back()->spent());
    }
}

}  // namespace
}  // namespace Vantoro::Objects
