/*
 * Steps a real scene and checks that a contact manifold's serial stays with it while Bullet
 * reorders its list. Serials are recorded by manifold before and after one box is destroyed and
 * another made. The two records are then compared.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/contact_dispatcher.h"
#include "support/physics_scene.h"

namespace Vantoro::Engine::Testing {
namespace {

// Keyed by address because an index can pass to another manifold; the addresses are only compared,
// so those of released manifolds may stay in the map.
std::map<const btPersistentManifold*, std::uint64_t> SerialsByManifold(const ContactDispatcher& dispatcher) {
    std::map<const btPersistentManifold*, std::uint64_t> serials;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        serials[dispatcher.getManifoldByIndexInternal(i)] = dispatcher.SerialAt(i);
    return serials;
}

TEST(ContactDispatcherTest, EachManifoldKeepsItsOwnSerialWhileOthersComeAndGo) {
    PhysicsScene scene;
    scene.Ground();
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 5; ++i) {
        const Vec3 place(2.0f * static_cast<float>(i), 0.5f, 0);
        boxes.push_back(&scene.DynamicBox("Box" + std::to_string(i), place).sceneObject());
    }
    scene.Step(3);
    // The reference cast throws if the world runs another dispatcher.
    const auto& dispatcher = dynamic_cast<const ContactDispatcher&>(*scene.world().bulletWorld().getDispatcher());
    const auto before = SerialsByManifold(dispatcher);
    ASSERT_EQ(before.size(), 5u) << "one manifold per box on the ground";
    // The first box's manifold goes, and Bullet moves the last one into its place; a new box
    // brings a new manifold.
    scene.engine().Destroy(*boxes.front());
    scene.DynamicBox("Late", Vec3(-3, 0.5f, 0));
    scene.Step(3);
    const auto after = SerialsByManifold(dispatcher);
    ASSERT_EQ(after.size(), 5u);
    std::set<std::uint64_t> seen;
    int kept = 0;
    for (const auto& [manifold, serial] : after) {
        EXPECT_NE(serial, 0u);
        EXPECT_TRUE(seen.insert(serial).second) << "serials are never shared";
        // The address alone proves nothing, as a new manifold may get a released one's memory; if
        // it also got the old serial, kept would be 5.
        if (auto it = before.find(manifold); it != before.end() && it->second == serial) ++kept;
    }
    EXPECT_EQ(kept, 4) << "the four boxes still resting keep their manifolds' serials";
    for (const auto& [manifold, serial] : before) {
        if (!after.contains(manifold)) {
            EXPECT_FALSE(seen.contains(serial)) << "a released manifold's serial is not reused";
        }
    }
}

}  // namespace
}  // namespace Vantoro::Engine::Testing
