// The boost pickup: one touch, one boost with the pad's factors, and the pad gone until the rebuild.
#include <gtest/gtest.h>

#include <ostream>

#include "hazard_scene.h"
#include "level/settings_table.h"
#include "objects/hazards/boost.h"
#include "objects/level_object_settings_boost.h"

namespace Vantoro::Objects {
namespace {
using Testing::HazardScene;

// Puts a rider or a crate into a boost pad and checks what the scene's boosts list has recorded.
// The pad gets its factors through its settings component, either as a whole table or field by
// field, and gives them back in the event that the scene stores as a (time, force) pair. Stored
// factors go in before Unfreeze, and the steps after it let the physics report the touch.
struct Factors {
    const char* name;
    float timeKoef;
    float forceKoef;
};
void PrintTo(const Factors& c, std::ostream* out) { *out << c.name; }

class BoostFactors : public ::testing::TestWithParam<Factors> {};

TEST_P(BoostFactors, OneTouchGivesOneBoostWithThePadsStoredFactors) {
    const Factors& row = GetParam();
    HazardScene scene;
    Engine::SceneObject& pad = scene.Place("BoostPad", {});
    Level::SettingsTable data;
    data.Set("timeKoef", row.timeKoef);
    data.Set("forceKoef", row.forceKoef);
    pad.GetComponent<LevelObjectSettingsBoost>()->SetData(data);
    scene.Unfreeze();
    // The bike touches it with two parts at once, and stays inside.
    scene.Rider({0, 0.5f, -0.3f}, {}, true);
    scene.Rider({0, 0.5f, 0.3f}, {}, true);
    // Ten steps with both bodies still inside: a pad that fired per body or per step would leave
    // more than one entry in boosts.
    scene.Steps(10);
    ASSERT_EQ(scene.boosts.size(), 1u);
    EXPECT_FLOAT_EQ(scene.boosts[0].first, row.timeKoef);
    EXPECT_FLOAT_EQ(scene.boosts[0].second, row.forceKoef);
    EXPECT_FALSE(pad.activeSelf()) << "a taken pickup is gone";
}

INSTANTIATE_TEST_SUITE_P(Pads, BoostFactors,
                         ::testing::Values(Factors{"Defaults", 1.0f, 1.0f}, Factors{"LongAndSoft", 2.5f, 0.5f},
                                           Factors{"NoTimeAllForce", 0.0f, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Boost, ACrateTakesNothingAndTheRebuildBringsATakenPadBack) {
    HazardScene scene;
    Engine::SceneObject& pad = scene.Place("BoostPad", {});
    scene.Unfreeze();
    Engine::Rigidbody& crate = scene.Crate({0, 0.5f, 0});
    // Kinematic, so that gravity does not carry the crate out of the pad during the five steps.
    crate.SetKinematic(true);
    scene.Steps(5);
    EXPECT_TRUE(scene.boosts.empty());
    EXPECT_TRUE(pad.activeSelf());

    scene.engine.Destroy(crate.sceneObject());
    scene.Rider({0, 0.5f, 0}, {}, true);
    scene.Steps(5);
    ASSERT_EQ(scene.boosts.size(), 1u);
    pad.SetActive(true);  // what the level's rebuild does to every level object
    // The rider has not moved since the first boost, so the reactivated pad must notice a body
    // that is already inside it.
    scene.Steps(5);
    EXPECT_EQ(scene.boosts.size(), 2u) << "back after the rebuild, it boosts once more";
}

TEST(Boost, TheInspectorEditsTheFactorsThePadGives) {
    HazardScene scene;
    Engine::SceneObject& pad = scene.Place("BoostPad", {});
    auto* settings = pad.GetComponent<LevelObjectSettingsBoost>();
    settings->SetField("timeKoef", 0.25f);
    settings->SetField("forceKoef", 4.0f);
    EXPECT_FLOAT_EQ(pad.GetComponent<Boost>()->timeKoef(), 0.25f);
    EXPECT_FLOAT_EQ(pad.GetComponent<Boost>()->forceKoef(), 4.0f);
    const auto record = settings->Parse();
    ASSERT_TRUE(record.data.has_value());
    // A missing key becomes -1, which fails the comparison instead of dereferencing null.
    EXPECT_EQ(record.data->Find("timeKoef") ? std::get<float>(*record.data->Find("timeKoef")) : -1.0f, 0.25f);
}

}  // namespace
}  // namespace Vantoro::Objects
