// The fan: its wind pushes each simulated body inside its volume once per step by its force, and its
// volume, drawing and particles follow the height handle.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/sphere_collider.h"
#include "hazard_scene.h"
#include "level/settings_table.h"
#include "objects/hazards/fan_area.h"
#include "objects/hazards/wind_area.h"
#include "objects/level_object_settings_fan_area.h"

namespace Vantoro::Objects {
namespace {
using Testing::HazardScene;
using V = Engine::Vec3;

// Measures a fan's wind by the velocity it adds to a floating ball, and its shape by moving the
// height handle. Force and handle go in through the settings component; the wind then works on the
// bodies its trigger has reported, so a body needs one step to enter or leave before its velocity
// means anything. The handle goes from a stored world position to a local height, which sizes the
// trigger, airflow and particles, and comes back out through Parse.
struct Blown {
    const char* name;
    V at;
    float force;  // the fan's setting
    bool kinematic;
    bool twoColliders;
    float pushPerStep;
};
void PrintTo(const Blown& c, std::ostream* out) { *out << c.name; }

class FanPush : public ::testing::TestWithParam<Blown> {};

TEST_P(FanPush, OnlyBodiesInsideGetTheForceOncePerStep) {
    const Blown& row = GetParam();
    HazardScene scene;
    Engine::SceneObject& fan = scene.Place("Fan", {});
    fan.GetComponent<LevelObjectSettingsFanArea>()->SetField("force", row.force);
    scene.Unfreeze();
    Engine::Rigidbody& body = scene.Ball("Body", 0, row.at, {}, row.kinematic);
    // Without gravity the wind is the one thing left that changes the vertical speed.
    body.SetUseGravity(false);
    if (row.twoColliders) {
        Engine::SceneObject& part = scene.engine.CreateChild("Part", body.transform());
        // The second sphere sits 0.4 above the first, still inside the volume. The body must get
        // 0.4 per step, not 0.8, so the wind has to count bodies and not colliders.
        part.transform().SetLocalPosition({0, 0.4f, 0});
        part.AddComponent<Engine::SphereCollider>()->SetRadius(0.2f);
    }
    scene.Steps(1);  // the wind learns who is inside at the end of this step
    const float before = body.velocity().y;
    constexpr int STEPS = 8;
    scene.Steps(STEPS);
    // The ball has mass 1 and gains the full force setting per step, not scaled by the step's
    // length: 8 steps at 0.15 give 1.2.
    EXPECT_NEAR(body.velocity().y - before, STEPS * row.pushPerStep, 1e-4f);
    auto* wind = fan.GetComponentInChildren<WindArea>();
    if (row.kinematic) {
        EXPECT_TRUE(wind->affectedColliders.empty()) << "a kinematic body drops out of the wind";
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, FanPush,
                         ::testing::Values(Blown{"Inside", {0, 1, 0}, 0.15f, false, false, 0.15f},
                                           Blown{"InsideAStrongerFan", {0, 1, 0}, 0.4f, false, false, 0.4f},
                                           Blown{"BesideTheVolume", {0, 1, 2.5f}, 0.4f, false, false, 0.0f},
                                           Blown{"AboveTheVolume", {0, 5, 0}, 0.4f, false, false, 0.0f},
                                           Blown{"KinematicInside", {0, 1, 0}, 0.4f, true, false, 0.0f},
                                           Blown{"TwoCollidersInside", {0, 1, 0}, 0.4f, false, true, 0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fan, ABodyLeavingTheVolumeIsNoLongerPushed) {
    HazardScene scene;
    scene.Place("Fan", {});
    scene.Unfreeze();
    Engine::Rigidbody& body = scene.Ball("Body", 0, {0, 1, 0});
    body.SetUseGravity(false);
    scene.Steps(2);
    body.transform().SetPosition({0, 1, 4});
    scene.Steps(1);  // the step that reports it gone
    // Clears the speed gained while inside, so whatever shows up after four more steps would be a
    // new push.
    body.SetVelocity({});
    scene.Steps(4);
    EXPECT_FLOAT_EQ(body.velocity().y, 0.0f);
}

struct Height {
    const char* name;
    float handleY;
    float height;
};
void PrintTo(const Height& c, std::ostream* out) { *out << c.name; }

class FanHeight : public ::testing::TestWithParam<Height> {};

TEST_P(FanHeight, TheVolumeDrawingAndParticlesFollowTheHandleNeverBelowOneMetre) {
    const Height& row = GetParam();
    HazardScene scene;
    Engine::SceneObject& fan = scene.Place("Fan", {0, 2, 10});
    auto* shape = fan.GetComponent<FanArea>();
    const float baseHeight = shape->baseDist;
    const float baseLifetime = shape->baseLifetime;
    Level::SettingsTable data;
    // The record holds the handle in world space and the fan stands at y = 2: a row with handleY
    // 7.5 stores 9.5 and must come out as local height 7.5.
    data.Set("top", Level::MyVector(0.0f, 2.0f + row.handleY, 10.0f));
    fan.GetComponent<LevelObjectSettingsFanArea>()->SetData(data);

    EXPECT_FLOAT_EQ(shape->top->transform().localPosition().y, row.height);
    EXPECT_FLOAT_EQ(shape->windTrigger->size().y, row.height);
    EXPECT_FLOAT_EQ(shape->windTrigger->transform().localPosition().y, row.height / 2);
    EXPECT_FLOAT_EQ(shape->airflow->transform().localScale().y, row.height);
    // Lifetime scales with the height against the template's own, with 0.1 as the lower limit.
    EXPECT_FLOAT_EQ(shape->windParticles->startLifetime, std::max(0.1f, row.height / baseHeight * baseLifetime));
    const auto stored = fan.GetComponent<LevelObjectSettingsFanArea>()->Parse();
    const auto* top = stored.data ? stored.data->Find("top") : nullptr;
    ASSERT_NE(top, nullptr);
    // For BelowTheFan the handle goes in at 2 - 3 = -1, the height is raised to 1, and Parse gives
    // 3.
    EXPECT_FLOAT_EQ(std::get<Level::MyVector>(*top).y, 2.0f + row.height) << "the stored handle is where the rebuild put it";
}

INSTANTIATE_TEST_SUITE_P(Handles, FanHeight,
                         ::testing::Values(Height{"Taller", 7.5f, 7.5f}, Height{"Shorter", 2.0f, 2.0f},
                                           Height{"BelowOneMetre", 0.4f, 1.0f}, Height{"BelowTheFan", -3.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vantoro::Objects
