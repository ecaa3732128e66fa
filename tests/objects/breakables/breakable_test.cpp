// Glass and wood in play: the crack and the shatter by impact speed, the countdown of the kind that
// breaks after a while, and where a shattered object goes.
#include <gtest/gtest.h>

#include <ostream>

#include "breakables_scene.h"
#include "engine/physics/box_collider.h"
#include "objects/breakables/breakable.h"
#include "objects/breakables/effect_burst.h"

namespace Vantoro::Objects {
namespace {
using Testing::BreakablesScene;

enum class Outcome { Intact, Cracked, Shattered };

Outcome StateOf(const Breakable& b) {
    if (b.broken()) return Outcome::Shattered;
    return b.isCracked ? Outcome::Cracked : Outcome::Intact;
}

struct HitCase {
    const char* name;
    float speed;
    float otherMass;  // 0: a static collider
    Outcome expected;
};
void PrintTo(const HitCase& c, std::ostream* out) { *out << c.name; }

class BreakableHits : public ::testing::TestWithParam<HitCase> {};

// breakForce 10: half of it cracks, more than all of it shatters; a light body counts by its mass.
TEST_P(BreakableHits, ASingleImpactCracksOrShattersByItsSpeed) {
    const HitCase& c = GetParam();
    BreakablesScene scene;
    auto& glass = *scene.Place("Objects/Breakables/GlassSmall", {0, 0, 0}).GetComponent<Breakable>();
    glass.breakForce = 10.0f;
    Engine::SceneObject& other = scene.engine.CreateObject("Other");
    Engine::Rigidbody* body = nullptr;
    if (c.otherMass > 0.0f) {
        other.AddComponent<Engine::BoxCollider>();
        body = other.AddComponent<Engine::Rigidbody>();
        body->SetMass(c.otherMass);
    }
    glass.Hit(c.speed, other, body, false);
    EXPECT_EQ(StateOf(glass), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BreakableHits,
                         ::testing::Values(HitCase{"just_below_half", 4.99f, 0.0f, Outcome::Intact},
                                           HitCase{"exactly_half", 5.0f, 0.0f, Outcome::Cracked},
                                           HitCase{"exactly_the_break_force", 10.0f, 0.0f, Outcome::Cracked},
                                           HitCase{"just_above_the_break_force", 10.01f, 0.0f, Outcome::Shattered},
                                           HitCase{"light_body_counts_by_its_mass", 12.0f, 0.4f, Outcome::Intact},
                                           HitCase{"half_kilo_body_at_twenty_cracks", 20.0f, 0.5f, Outcome::Cracked},
                                           HitCase{"heavy_body_at_full_speed", 10.5f, 3.0f, Outcome::Shattered}),
                         [](const auto& info) { return std::string(info.param.name); });

// Thrown at a pane for real: a medium throw cracks it (a second one changes nothing), a hard one
// shatters it into pieces and chips and parks it, switched off a frame later.
TEST(Breakable, ACrackThenAShatterUnderIncreasingImpacts) {
    BreakablesScene scene;
    Engine::SceneObject& pane = scene.Place("Objects/Breakables/GlassSmall", {0, 0, 0});
    auto& glass = *pane.GetComponent<Breakable>();
    auto& rock = scene.Body("Rock", {0, 0.75f, -1.0f}, 0, 5.0f);
    const auto look = [&] { return glass.rend->sharedMaterial(); };
    const auto intactLook = look();
    const auto throwAt = [&](float speed) {
        rock.SetPosition({0, 0.75f, -0.35f});
        rock.SetVelocity({0, 0, speed});
        scene.Frames(6);
    };
    struct Step {
        float speed;
        Outcome expected;
    };
    for (const Step& step : {Step{2.0f, Outcome::Intact}, Step{4.0f, Outcome::Cracked}, Step{4.5f, Outcome::Cracked},
                             Step{14.0f, Outcome::Shattered}}) {
        SCOPED_TRACE(step.speed);
        throwAt(step.speed);
        EXPECT_EQ(StateOf(glass), step.expected);
        if (step.expected == Outcome::Cracked) {
            EXPECT_EQ(look(), glass.crackedMaterial);
        }
        if (step.expected == Outcome::Intact) {
            EXPECT_EQ(look(), intactLook);
        }
    }
    EXPECT_FALSE(pane.activeSelf());
    EXPECT_EQ(pane.transform().position(), Breakable::PARKED_POSITION);
    ASSERT_NE(glass.pieces(), nullptr);
    EXPECT_TRUE(glass.pieces()->activeInHierarchy());
    EXPECT_LT(glass.pieces()->transform().position().y, 1.0f);
    int chipsOut = 0;
    for (auto* child : scene.pools->transform().children())
        for (auto* copy : child->children())
            if (copy->sceneObject().activeInHierarchy() && copy->sceneObject().GetComponent<EffectBurst>() &&
                copy->sceneObject().name().rfind("ChipsParticles", 0) == 0)
                ++chipsOut;
    EXPECT_EQ(chipsOut, 1);
}

// The countdown starts at the rider's first touch only: other layers and later touches do not
// start or restart it, a freeze pauses it, and it shatters the plank when it runs out.
TEST(Breakable, ATimeBreakableShattersAfterItsCountdownFromTheFirstTouchOnly) {
    BreakablesScene scene;
    auto& plank = *scene.Place("Objects/Breakables/TimePlank", {0, 0, 0}, Level::ObjectType::TimeBreakable).GetComponent<Breakable>();
    ASSERT_TRUE(plank.breakOnTime());
    plank.timeToBreak = 1.5f;
    plank.ResetBreakable();
    Engine::SceneObject& crate = scene.engine.CreateObject("Crate");
    Engine::SceneObject& rider = scene.engine.CreateObject("Rider");
    rider.SetLayer(9);

    plank.Hit(1.0f, crate, nullptr, false);
    scene.Seconds(2.0f);
    EXPECT_FALSE(plank.isTimerSet) << "a crate is not the rider";
    plank.Hit(1.0f, rider, nullptr, true);
    EXPECT_FALSE(plank.isTimerSet) << "a trigger is not a touch";

    plank.Hit(1.0f, rider, nullptr, false);
    EXPECT_TRUE(plank.isTimerSet);
    EXPECT_EQ(plank.rend->sharedMaterial(), plank.timeBreakMaterial);
    scene.Seconds(1.0f);
    plank.Hit(1.0f, rider, nullptr, false);
    EXPECT_NEAR(plank.timeLeft, 0.5f, 0.05f) << "a second touch does not restart it";

    scene.state.freezed = true;
    Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
    scene.Seconds(2.0f);
    EXPECT_FALSE(plank.broken()) << "frozen play pauses the countdown";
    scene.state.freezed = false;
    Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
    scene.Seconds(0.3f);
    EXPECT_FALSE(plank.broken());
    scene.Seconds(0.4f);
    EXPECT_TRUE(plank.broken());
}

// A retry in the very frame of a shatter still brings the object back, solid.
TEST(Breakable, ARebuildRightAfterAShatterKeepsTheObject) {
    BreakablesScene scene;
    Engine::SceneObject& pane = scene.Place("Objects/Breakables/GlassSmall", {0, 0, 0});
    auto& glass = *pane.GetComponent<Breakable>();
    glass.Break();
    Core::EventManager::Trigger(Core::Events::REBUILD_LEVEL);
    scene.Frames(3);
    EXPECT_TRUE(pane.activeSelf());
    EXPECT_FALSE(glass.broken());
    for (auto& collider : glass.colliders) EXPECT_TRUE(collider->enabled());
}

// Out of play (frozen, or editing without the gravity test) nothing breaks.
TEST(Breakable, OnlyBreaksDuringPlay) {
    struct Case {
        const char* name;
        Core::GameState state;
        bool freezed;
        bool gravityTest;
        bool breaks;
    };
    for (const Case& c : {Case{"playing", Core::GameState::Game, false, false, true},
                          Case{"frozen", Core::GameState::Game, true, false, false},
                          Case{"editing", Core::GameState::Editor, false, false, false},
                          Case{"gravity_test", Core::GameState::Editor, false, true, true}}) {
        SCOPED_TRACE(c.name);
        BreakablesScene scene;
        scene.state.gameState = c.state;
        scene.state.freezed = c.freezed;
        scene.state.gravityTest = c.gravityTest;
        auto& glass = *scene.Place("Objects/Breakables/GlassSmall", {0, 0, 0}).GetComponent<Breakable>();
        glass.Hit(glass.breakForce * 2.0f, scene.engine.CreateObject("Rock"), nullptr, false);
        EXPECT_EQ(glass.broken(), c.breaks);
    }
}

}  // namespace
}  // namespace Vantoro::Objects

namespace Vantoro::Objects {
namespace {

// A reused chips effect starts from the template's values each time: a big pane's budget does not
// carry over to the small one shattering next.
TEST(EffectBurst, ChipsAreSizedFromTheTemplateOnEveryHandOut) {
    BreakablesScene scene;
    auto handOut = [&] {
        return Core::Pools::instance()->GetAndActivate(Core::PoolableId::ChipsParticles, {0, 0, 0})->sceneObject().GetComponent<EffectBurst>();
    };
    EffectBurst* first = handOut();
    ASSERT_NE(first, nullptr);
    const int base = first->maxParticlesOf(0);
    ASSERT_GT(base, 0);
    first->FitTo(Engine::Vec3(1.0f), {3.0f, 6.0f, 6.0f}, 1.0f);
    EXPECT_EQ(first->maxParticlesOf(0), base * 9);
    first->sceneObject().SetActive(false);
    EffectBurst* again = handOut();
    ASSERT_EQ(again, first) << "the pool hands the same copy out again";
    EXPECT_EQ(again->maxParticlesOf(0), base);
    again->FitTo(Engine::Vec3(1.0f), {0.5f, 0.5f, 0.1f}, 1.0f);
    EXPECT_EQ(again->maxParticlesOf(0), base) << "anything under a metre keeps the template's budget";
}

}  // namespace
}  // namespace Vantoro::Objects
