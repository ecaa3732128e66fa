/*
 * Checks the life of a pooled effect from hand-out to parking, driven frame by frame through a
 * real engine. MakePools builds a Pools tree from JSON, Fire() takes a copy through the Pools
 * instance, and Run() or a direct Tick moves the DisableInTime countdown that switches the copy
 * off again. Events raised on EventManager end that countdown early or hold it. SetUp has to
 * register the component types and add the effect template first, because the pool node refers to
 * both by name.
 */
#include <functional>

#include <gtest/gtest.h>

#include "core/core_components.h"
#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "core/pools/disable_in_time.h"
#include "core/pools/pools.h"
#include "core/startup.h"
#include "engine/assets/template_library.h"
#include "engine/assets/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {
namespace {
constexpr float FRAME = 1.0f / 30.0f;
constexpr const char* EFFECT = "Tests/PooledEffect";

// A scene with the event bus and a Pools registry holding one pool of an effect that switches
// itself off after `lifetime` seconds.
class PoolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents(Engine::ComponentRegistry::Global());
        ASSERT_TRUE(Startup::CreatePersistentRoot(engine));
        // The library is global and outlives the fixture, so every test adds the template again
        // under the same name. Its 0.5 s are 15 frames of FRAME, which the frame counts in the
        // tests are measured against.
        Engine::TemplateLibrary::Global().Add(
            EFFECT, {{"name", "Fire"},
                     {"components", {{{"type", "DisableInTime"}, {"fields", {{"timeTotal", 0.5}}}}}}});
    }
    // Returns the PoolList on the root's first child. The node sets no pool size. Callers get back
    // to the root through the list's parent.
    PoolList& MakePools(bool autoExpand) {
        // Braces around key and value pairs make a JSON object, and one more pair around that
        // makes an array holding it, which is the shape "components" and "children" need.
        const nlohmann::json node = {
            {"name", "Pools"},
            {"components", {{{"type", "Pools"}}}},
            {"children",
             {{{"name", "FirePool"},
               {"components",
                {{{"type", "PoolList"},
                  {"fields", {{"id", "ExplosionFire"}, {"sample", EFFECT}, {"autoExpand", autoExpand}}}}}}}}}};
        auto* root = Engine::TemplateLibrary::Global().InstantiateNode(engine, node, "test", nullptr, nullptr);
        return *root->transform().children().front()->sceneObject().GetComponent<PoolList>();
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame: 0.3 s gives 9 frames, 0.4 s
    // gives 12 and 0.6 s gives 18. Truncation alone could drop a frame when the division lands
    // just below a whole number.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) engine.Tick(FRAME);
    }
    // Null when the request is refused, as with a full pool that may not grow.
    Engine::Transform* Fire() { return Pools::instance()->GetAndActivate(PoolableId::ExplosionFire, {0, 1, 2}); }

    Engine::Engine engine;
};

TEST_F(PoolsTest, AFullPoolGrowsWithTheNextSuffixOnlyWhenAllowed) {
    for (bool autoExpand : {true, false}) {
        SCOPED_TRACE(autoExpand ? "autoExpand" : "fixed size");
        auto& list = MakePools(autoExpand);
        ASSERT_EQ(list.pool.size(), 5u);
        for (int i = 0; i < 5; ++i) ASSERT_NE(Fire(), nullptr);
        // No tick has run since the five hand-outs, so all copies are still on and this request
        // finds none parked.
        auto* sixth = Fire();
        if (autoExpand) {
            ASSERT_NE(sixth, nullptr);
            EXPECT_EQ(sixth->sceneObject().name(), "Fire5");
            EXPECT_TRUE(sixth->sceneObject().activeInHierarchy());
            EXPECT_EQ(sixth->position(), Engine::Vec3(0, 1, 2));
        } else {
            EXPECT_EQ(sixth, nullptr);
            EXPECT_EQ(list.pool.size(), 5u);
        }
        // The list sits on the child FirePool, so its parent is the Pools root. It goes before the
        // next pass builds another, since Fire() finds the pool through Pools::instance().
        engine.Destroy(list.sceneObject().transform().parent()->sceneObject());
        engine.Tick(FRAME);
    }
}

TEST_F(PoolsTest, AnEffectReturnsAfterItsLifetimeAndIsHandedOutBeforeNewerCopies) {
    auto& list = MakePools(true);
    auto* first = Fire();
    auto* second = Fire();
    Run(0.3f);
    EXPECT_TRUE(first->sceneObject().activeInHierarchy());
    // 9 of the 15 frames had passed; 9 more make 18, so both copies have run out.
    Run(0.3f);
    EXPECT_FALSE(first->sceneObject().activeInHierarchy());
    EXPECT_FALSE(second->sceneObject().activeInHierarchy());
    // Two used copies and three unused ones are free now, and the one handed out first is expected
    // back.
    EXPECT_EQ(Fire(), first);
    EXPECT_EQ(list.pool.size(), 5u);
}

TEST_F(PoolsTest, ARebuildSwitchesARunningEffectOffAtOnce) {
    MakePools(true);
    auto* effect = Fire();
    engine.Tick(FRAME);
    EventManager::Trigger(Events::REBUILD_LEVEL);
    // No tick follows the trigger, so the effect has to go off inside the Trigger call itself.
    EXPECT_FALSE(effect->sceneObject().activeInHierarchy());
}

TEST_F(PoolsTest, AFreezeHoldsTheCountdownAndTheUnfreezeGoesOnFromWhatWasLeft) {
    MakePools(true);
    auto* effect = Fire();
    Run(0.2f);
    EventManager::Trigger(Events::FREEZE);
    const float left = effect->sceneObject().GetComponent<DisableInTime>()->timeLeft();
    // 6 of 15 frames are gone, which leaves about 0.3 s, give or take one frame.
    EXPECT_NEAR(left, 0.3f, FRAME);
    // 30 frames are twice the lifetime, so a countdown that still ran would end the effect here.
    // After the unfreeze, 6 frames make 12 counted ones and the effect is on; 6 more make 18 and
    // it is off.
    Run(1.0f);
    EXPECT_TRUE(effect->sceneObject().activeInHierarchy());
    EventManager::Trigger(Events::UNFREEZE);
    Run(0.2f);
    EXPECT_TRUE(effect->sceneObject().activeInHierarchy());
    Run(0.2f);
    EXPECT_FALSE(effect->sceneObject().activeInHierarchy());
}

// A copy that has been handed out and parked many times still counts down and hears its events as
// on its first use: it keeps its listeners while parked, so stale state there would show here.
TEST_F(PoolsTest, AReusedEffectCountsDownAndHearsItsEventsAsOnItsFirstUse) {
    struct Case {
        const char* name;
        // Receives a copy that has just been handed out again, drives it to its end and makes its
        // own checks on the way.
        std::function<void(Engine::SceneObject&)> lastUse;
    };
    auto on = [](Engine::SceneObject& effect) { return effect.activeInHierarchy(); };
    const Case cases[] = {
        {"the time runs out",
         [&](Engine::SceneObject& effect) {
             // 15 ticks add up to about 0.5 s, where float rounding can fall on either side, so
             // the state is checked after 14 ticks and after 16 but not between.
             for (int i = 0; i < 14; ++i) engine.Tick(FRAME);
             EXPECT_TRUE(on(effect));
             engine.Tick(FRAME);
             engine.Tick(FRAME);
             EXPECT_FALSE(on(effect));
         }},
        {"a rebuild ends it at once",
         [&](Engine::SceneObject& effect) {
             Run(0.2f);
             EventManager::Trigger(Events::REBUILD_LEVEL);
             EXPECT_FALSE(on(effect));
         }},
        {"a reset ends it at once",
         [&](Engine::SceneObject& effect) {
             Run(0.2f);
             EventManager::Trigger(Events::RESET_LEVEL);
             EXPECT_FALSE(on(effect));
         }},
        {"a freeze holds it until the unfreeze",
         [&](Engine::SceneObject& effect) {
             Run(0.2f);
             EventManager::Trigger(Events::FREEZE);
             Run(1.0f);
             EXPECT_TRUE(on(effect));
             EventManager::Trigger(Events::UNFREEZE);
             Run(0.2f);
             EXPECT_TRUE(on(effect));
             Run(0.2f);
             EXPECT_FALSE(on(effect));
         }},
        {"switched off and on mid-way it starts over",
         [&](Engine::SceneObject& effect) {
             Run(0.3f);
             effect.SetActive(false);
             effect.SetActive(true);
             // 9 frames before the switch and 12 after make 21, more than the lifetime, so the
             // effect is on here only if the countdown began again at 0.5 s.
             Run(0.4f);
             EXPECT_TRUE(on(effect));
             Run(0.2f);
             EXPECT_FALSE(on(effect));
         }},
        {"events raised while it was parked are forgotten",
         [&](Engine::SceneObject& effect) {
             effect.SetActive(false);
             // A remembered freeze would keep the effect on past the last check, and a remembered
             // rebuild would end it before the first.
             EventManager::Trigger(Events::FREEZE);
             EventManager::Trigger(Events::REBUILD_LEVEL);
             effect.SetActive(true);
             Run(0.4f);
             EXPECT_TRUE(on(effect));
             Run(0.2f);
             EXPECT_FALSE(on(effect));
         }},
        {"with its timer switched off it ignores a rebuild and stays on",
         [&](Engine::SceneObject& effect) {
             auto* timer = effect.GetComponent<DisableInTime>();
             timer->SetEnabled(false);
             EventManager::Trigger(Events::REBUILD_LEVEL);
             Run(1.0f);
             EXPECT_TRUE(on(effect));
             timer->SetEnabled(true);
             // Neither the rebuild nor 30 frames ended the effect while the timer was off; once it
             // is on again, 18 frames are enough for a whole lifetime.
             Run(0.6f);
             EXPECT_FALSE(on(effect));
         }},
    };
    constexpr int REUSES = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& list = MakePools(false);
        Engine::Transform* first = Fire();
        ASSERT_NE(first, nullptr);
        Run(0.6f);
        for (int i = 0; i < REUSES; ++i) {
            // Ended by turns by its time and by a rebuild, so both ways of parking are exercised.
            ASSERT_EQ(Fire(), first);
            if (i % 2 == 0) Run(0.6f);
            else EventManager::Trigger(Events::REBUILD_LEVEL);
            ASSERT_FALSE(on(first->sceneObject()));
        }
        // The first hand-out, 40 reuses and this one make 42 uses of the same copy. The last pass
        // of the loop, i = 39, ended it by a rebuild.
        ASSERT_EQ(Fire(), first);
        c.lastUse(first->sceneObject());
        engine.Destroy(list.sceneObject().transform().parent()->sceneObject());
        engine.Tick(FRAME);
    }
}

// The bus delivers a trigger to the listeners it had when the trigger began, so an effect handed
// out by an earlier listener of the same rebuild is not switched off by it.
TEST_F(PoolsTest, AnEffectHandedOutDuringARebuildIsNotEndedByThatRebuild) {
    int owner = 0;
    Engine::Transform* handedOut = nullptr;
    bool handOut = false;
    // Registered before MakePools, so it stands ahead of the pooled effects on the bus. The
    // address of owner is the key that Unlisten takes later.
    EventManager::Listen(Events::REBUILD_LEVEL, &owner, [&] {
        if (handOut) handedOut = Fire();
    });
    MakePools(false);
    auto* first = Fire();
    // Runs the first copy out, so that the listener gets this same copy back during the next
    // trigger.
    Run(0.6f);
    handOut = true;
    EventManager::Trigger(Events::REBUILD_LEVEL);
    ASSERT_EQ(handedOut, first);
    EXPECT_TRUE(first->sceneObject().activeInHierarchy());
    // Now the first copy was on when the rebuild began: it goes, and the listener's new one stays.
    EventManager::Trigger(Events::REBUILD_LEVEL);
    EXPECT_FALSE(first->sceneObject().activeInHierarchy());
    ASSERT_NE(handedOut, first);
    EXPECT_TRUE(handedOut->sceneObject().activeInHierarchy());
    // The listener holds references to this test's locals, so it is taken off the bus before they
    // go out of scope.
    EventManager::Unlisten(Events::REBUILD_LEVEL, &owner);
}

TEST_F(PoolsTest, AnEffectWithNoPoolIsRefused) {
    MakePools(true);
    // autoExpand adds copies to a pool that exists; an id without a pool yields null and no new
    // pool.
    EXPECT_EQ(Pools::instance()->GetAndActivate(PoolableId::ChipsParticles, {}), nullptr);
}

}  // namespace
}  // namespace Vantoro::Core
