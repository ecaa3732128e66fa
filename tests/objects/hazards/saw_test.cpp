// The saw: spins in place at its stored speed, and on its player-only layer cuts the rider while
// everything else falls through it.
#include <gtest/gtest.h>

#include <ostream>

#include "hazard_scene.h"
#include "level/settings_table.h"
#include "objects/hazards/saw_blade.h"
#include "objects/level_object_settings_saw.h"

namespace Vantoro::Objects {
namespace {
using Testing::HazardScene;

// Checks the saw's layer, spin, pinning and freezing on a saw placed at y = 1. The fixture stores
// speed and collide through the settings component and then calls Unfreeze, so the blade has them
// when play starts; a test that needs another order places the saw itself. Later changes to the
// settings, the pin or the play state are followed by at least one step before the result is read.
struct SawFixture {
    explicit SawFixture(bool collide, float speed = 6.0f) {
        Engine::SceneObject& object = scene.Place("Saw", {0, 1, 0});
        settings = object.GetComponent<LevelObjectSettingsSaw>();
        blade = object.GetComponent<SawBlade>();
        Level::SettingsTable data;
        data.Set("speed", speed);
        data.Set("collide", collide);
        settings->gravity = true;
        settings->SetData(data);
        scene.Unfreeze();
    }
    // Declared first, so it is destroyed last; the two pointers refer to components of an object
    // inside it.
    HazardScene scene;
    LevelObjectSettingsSaw* settings = nullptr;
    SawBlade* blade = nullptr;
};

struct Drop {
    const char* name;
    bool collide;
    bool rider;
    bool fallsThrough;
};
void PrintTo(const Drop& c, std::ostream* out) { *out << c.name; }

class SawLayer : public ::testing::TestWithParam<Drop> {};

TEST_P(SawLayer, ThePlayerOnlyLayerTouchesTheRiderButNotACrate) {
    const Drop& row = GetParam();
    SawFixture f(row.collide);
    Engine::Rigidbody& body = row.rider ? f.scene.Rider({0, 3, 0}) : f.scene.Crate({0, 3, 0});
    f.scene.Steps(60);
    // 60 steps are one second, in which free fall covers about 4.9 m: a crate from y = 3 that
    // nothing stops ends near -1.9, while one held up by the saw stays above 0.
    EXPECT_EQ(body.position().y < 0.0f, row.fallsThrough);
    EXPECT_EQ(f.scene.ragdolls > 0, row.rider) << "touching the saw throws the rider off";
}

INSTANTIATE_TEST_SUITE_P(Layers, SawLayer,
                         ::testing::Values(Drop{"PlayerOnlyCutsTheRider", false, true, false},
                                           Drop{"PlayerOnlyLetsACrateThrough", false, false, true},
                                           Drop{"CollideAllStopsACrate", true, false, false},
                                           Drop{"CollideAllCutsTheRider", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Saw, ItsLayerFollowsTheInspectorsCollideRow) {
    SawFixture f(false);
    f.scene.Steps(1);
    EXPECT_EQ(f.blade->sceneObject().layer(), f.blade->collidePlayerOnlyNumber);
    f.settings->SetField("collide", true);
    f.scene.Steps(1);
    EXPECT_EQ(f.blade->sceneObject().layer(), f.blade->collideAllNumber);
    EXPECT_EQ(f.blade->currentLayer, f.blade->collideAllNumber);
    EXPECT_EQ(std::get<bool>(*f.settings->Parse().data->Find("collide")), true);
}

TEST(Saw, SpinsAboutItsAxisAtTheStoredSpeedUntilSomethingPinsIt) {
    SawFixture f(true, 5.0f);
    f.scene.Steps(5);
    auto* body = f.blade->GetComponent<Engine::Rigidbody>();
    EXPECT_NEAR(body->angularVelocity().x, 5.0f, 0.01f);
    EXPECT_NEAR(body->position().y, 1.0f, 1e-3f) << "fixed in place";

    f.blade->PinToObject();
    // Removes the spin already there, since it would otherwise linger and look as if the blade
    // still drove itself.
    body->SetAngularVelocity({});
    f.scene.Steps(5);
    EXPECT_NEAR(body->angularVelocity().x, 0.0f, 1e-3f) << "a pinned saw is turned by its holder, not by itself";
    f.blade->UnpinFromAll();
    f.scene.Steps(2);
    EXPECT_NEAR(body->angularVelocity().x, 5.0f, 0.01f);
}

TEST(Saw, AHolderThatPinsItAtTheLevelsSetupKeepsItPinned) {
    HazardScene scene;
    auto* blade = scene.Place("Saw", {0, 1, 0}).GetComponent<SawBlade>();
    blade->PinToObject();  // as a mover does on "SetupObjects", before the saw's first frame
    scene.Unfreeze();
    scene.Steps(5);
    EXPECT_TRUE(blade->pinned());
    // A free saw is fixed in place; a pinned one must have its y position released so that its
    // holder can carry it.
    EXPECT_FALSE(Engine::HasConstraint(blade->GetComponent<Engine::Rigidbody>()->constraints(),
                                       Engine::RigidbodyConstraints::FreezePositionY));
}

TEST(Saw, AFrozenSawStandsStill) {
    SawFixture f(true);
    f.scene.state.freezed = true;
    // The event comes after the flag, so that listeners read freezed as already true.
    Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
    f.scene.Steps(5);
    auto* body = f.blade->GetComponent<Engine::Rigidbody>();
    EXPECT_TRUE(body->isKinematic());
    // Read after five steps, so the freeze has taken hold before the reference is taken. For unit
    // quaternions, a dot product of 1 with it means the same orientation.
    const Engine::Quat before = body->transform().rotation();
    f.scene.Steps(5);
    EXPECT_FLOAT_EQ(glm::dot(before, body->transform().rotation()), 1.0f) << "a frozen blade does not turn";
}

}  // namespace
}  // namespace Vantoro::Objects
