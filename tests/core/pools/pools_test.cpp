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
        Engine::TemplateLibrary::Global().Add(
            EFFECT, {{"name", "Fire"},
                     {"components", {{{"type", "DisableInTime"}, {"fields", {{"timeTotal", 0.5}}}}}}});
    }
    PoolList& MakePools(bool autoExpand) {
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
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) engine.Tick(FRAME);
    }
    Engine::Transform* Fire() { return Pools::instance()->GetAndActivate(PoolableId::ExplosionFire, {0, 1, 2}); }

    Engine::Engine engine;
};

TEST_F(PoolsTest, AFullPoolGrowsWithTheNextSuffixOnlyWhenAllowed) {
    for (bool autoExpand : {true, false}) {
        SCOPED_TRACE(autoExpand ? "autoExpand" : "fixed size");
        auto& list = MakePools(autoExpand);
        ASSERT_EQ(list.pool.size(), 5u);
        for (int i = 0; i < 5; ++i) ASSERT_NE(Fire(), nullptr);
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
    Run(0.3f);
    EXPECT_FALSE(first->sceneObject().activeInHierarchy());
    EXPECT_FALSE(second->sceneObject().activeInHierarchy());
    EXPECT_EQ(Fire(), first);
    EXPECT_EQ(list.pool.size(), 5u);
}

TEST_F(PoolsTest, ARebuildSwitchesARunningEffectOffAtOnce) {
    MakePools(true);
    auto* effect = Fire();
    engine.Tick(FRAME);
    EventManager::Trigger(Events::REBUILD_LEVEL);
    EXPECT_FALSE(effect->sceneObject().activeInHierarchy());
}

TEST_F(PoolsTest, AFreezeHoldsTheCountdownAndTheUnfreezeGoesOnFromWhatWasLeft) {
    MakePools(true);
    auto* effect = Fire();
    Run(0.2f);
    EventManager::Trigger(Events::FREEZE);
    const float left = effect->sceneObject().GetComponent<DisableInTime>()->timeLeft();
    EXPECT_NEAR(left, 0.3f, FRAME);
    Run(1.0f);
    EXPECT_TRUE(effect->sceneObject().activeInHierarchy());
    EventManager::Trigger(Events::UNFREEZE);
    Run(0.2f);
    EXPECT_TRUE(effect->sceneObject().activeInHierarchy());
    Run(0.2f);
    EXPECT_FALSE(effect->sceneObject().activeInHierarchy());
}

TEST_F(PoolsTest, AnEffectWithNoPoolIsRefused) {
    MakePools(true);
    EXPECT_EQ(Pools::instance()->GetAndActivate(PoolableId::ChipsParticles, {}), nullptr);
}

}  // namespace
}  // namespace Vantoro::Core
