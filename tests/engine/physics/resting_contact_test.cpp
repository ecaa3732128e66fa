// Bodies asleep on the ground keep their contacts: what each step reports for them must be exactly
// what Bullet's unchanged manifolds hold, however often they are read, and waking them must not
// break the run of stays.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/physics_scene.h"

namespace Vantoro::Engine::Testing {
namespace {

// Keeps the last collision its object heard in full, and the kind of every callback.
class ContactCapture : public Component {
public:
    std::vector<std::string> kinds;
    Vec3 impulse{0.0f};
    std::vector<ContactPoint> contacts;

protected:
    void OnCollisionEnter(const Collision& c) override { Keep("enter", c); }
    void OnCollisionStay(const Collision& c) override { Keep("stay", c); }
    void OnCollisionExit(const Collision& c) override { Keep("exit", c); }

private:
    void Keep(const char* what, const Collision& c) {
        kinds.emplace_back(what);
        impulse = c.impulse();
        contacts.assign(c.contacts().begin(), c.contacts().end());
    }
};

struct Expected {
    Vec3 impulse{0.0f};
    std::vector<ContactPoint> contacts;  // of the last sub-step
};

// What a step reports to `self` about `other`, worked out from Bullet's manifolds as they stand,
// for a step in which none of them changed: every sub-step adds the same points in list order.
Expected FromManifolds(PhysicsWorld& world, const Collider& self, const Collider& other, int substeps) {
    btDispatcher& dispatcher = *world.bulletWorld().getDispatcher();
    Expected expected;
    for (int s = 0; s < substeps; ++s) {
        expected.contacts.clear();
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
            for (int i = 0; i < manifold.getNumContacts(); ++i) {
                const btManifoldPoint& point = manifold.getContactPoint(i);
                if (point.getDistance() >= PhysicsWorld::CONTACT_OFFSET) continue;
                const Collider* a = PhysicsWorld::ColliderAt(*manifold.getBody0(), point.m_partId0, point.m_index0);
                const Collider* b = PhysicsWorld::ColliderAt(*manifold.getBody1(), point.m_partId1, point.m_index1);
                const bool selfIsA = a == &self && b == &other;
                if (!selfIsA && !(a == &other && b == &self)) continue;
                // Bullet's normal points from its second object to its first.
                const btVector3& n = point.m_normalWorldOnB;
                const Vec3 towardsSelf = Vec3(n.x(), n.y(), n.z()) * (selfIsA ? 1.0f : -1.0f);
                expected.impulse += towardsSelf * point.getAppliedImpulse();
                const btVector3 mid = 0.5f * (point.getPositionWorldOnA() + point.getPositionWorldOnB());
                const Vec3 position(mid.x(), mid.y(), mid.z());
                expected.contacts.push_back({position, towardsSelf, point.getDistance(), nullptr, nullptr});
            }
        }
    }
    return expected;
}

void ExpectSame(const ContactCapture& heard, const Expected& expected) {
    // Exact: the same additions in the same order give the same bits.
    EXPECT_EQ(heard.impulse.x, expected.impulse.x);
    EXPECT_EQ(heard.impulse.y, expected.impulse.y);
    EXPECT_EQ(heard.impulse.z, expected.impulse.z);
    ASSERT_EQ(heard.contacts.size(), expected.contacts.size());
    for (std::size_t i = 0; i < expected.contacts.size(); ++i) {
        EXPECT_EQ(heard.contacts[i].normal, expected.contacts[i].normal);
        EXPECT_NEAR(heard.contacts[i].point.x, expected.contacts[i].point.x, 1e-6f);
        EXPECT_NEAR(heard.contacts[i].point.y, expected.contacts[i].point.y, 1e-6f);
        EXPECT_NEAR(heard.contacts[i].point.z, expected.contacts[i].point.z, 1e-6f);
        EXPECT_EQ(heard.contacts[i].separation, expected.contacts[i].separation);
    }
}

struct Sleeper {
    Rigidbody* body = nullptr;
    std::vector<Collider*> colliders;      // the ones touching the ground
    std::vector<ContactCapture*> captures;  // on each collider's own object
};

Sleeper SingleBox(PhysicsScene& scene) {
    Rigidbody& body = scene.DynamicBox("Box", Vec3(0, 0.5f, 0));
    return {&body, {body.sceneObject().GetComponent<Collider>()}, {body.sceneObject().AddComponent<ContactCapture>()}};
}

// A body made of two feet, each its own collider on a child object: one manifold per foot.
Sleeper TwoFootedBody(PhysicsScene& scene) {
    SceneObject& root = scene.engine().CreateObject("Bench");
    root.transform().SetPosition(Vec3(0, 0.25f, 0));
    Sleeper sleeper;
    for (float x : {-0.6f, 0.6f}) {
        SceneObject& foot =
            scene.Box(x < 0 ? "Left" : "Right", Vec3(x, 0.25f, 0), Vec3(0.4f, 0.5f, 0.4f), &root.transform());
        sleeper.colliders.push_back(foot.GetComponent<Collider>());
        sleeper.captures.push_back(foot.AddComponent<ContactCapture>());
    }
    sleeper.body = root.AddComponent<Rigidbody>();
    sleeper.body->SetMass(2.0f);
    return sleeper;
}

TEST(RestingContactTest, ABodyAsleepOnTheGroundHearsExactlyWhatItsManifoldsHoldAndKeepsStayingThroughAWake) {
    struct Case {
        const char* name;
        Sleeper (*make)(PhysicsScene&);
    };
    const Case cases[] = {{"box", SingleBox}, {"body of two colliders", TwoFootedBody}};
    const int substeps = PhysicsWorld::SubstepCount(PhysicsScene::STEP);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene scene;
        const Collider& ground = *scene.Ground().GetComponent<Collider>();
        const Sleeper sleeper = c.make(scene);
        scene.Step(150);
        ASSERT_TRUE(sleeper.body->IsSleeping());
        // Crates dropped and taken away beside it: Bullet's list of manifolds changes around the
        // sleeper's, which move to other places in it.
        SceneObject* dropped = nullptr;
        for (int round = 0; round < 3; ++round) {
            if (dropped) scene.engine().Destroy(*dropped);
            const float x = round % 2 ? -4.0f : 4.0f;
            dropped = &scene.DynamicBox("Crate" + std::to_string(round), Vec3(x, 0.55f, 0)).sceneObject();
            scene.Step(10);
            ASSERT_TRUE(sleeper.body->IsSleeping());
            for (std::size_t i = 0; i < sleeper.colliders.size(); ++i) {
                SCOPED_TRACE(i);
                ExpectSame(*sleeper.captures[i], FromManifolds(scene.world(), *sleeper.colliders[i], ground, substeps));
            }
        }
        // Woken: the contact goes on being solved, and it falls asleep again, with no exit between.
        sleeper.body->WakeUp();
        scene.Step(150);
        EXPECT_TRUE(sleeper.body->IsSleeping());
        scene.Step();
        for (std::size_t i = 0; i < sleeper.colliders.size(); ++i) {
            SCOPED_TRACE(i);
            const std::vector<std::string>& kinds = sleeper.captures[i]->kinds;
            ASSERT_FALSE(kinds.empty());
            EXPECT_EQ(kinds.front(), "enter");
            EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "stay"), static_cast<std::ptrdiff_t>(kinds.size()) - 1);
            ExpectSame(*sleeper.captures[i], FromManifolds(scene.world(), *sleeper.colliders[i], ground, substeps));
            EXPECT_GT(sleeper.captures[i]->impulse.y, 0.0f) << "the ground holds the body up";
        }
    }
}

}  // namespace
}  // namespace Vantoro::Engine::Testing
