#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/physics_scene.h"

namespace Vantoro::Engine::Testing {
namespace {

class ContactTest : public ::testing::Test {
protected:
    PhysicsScene scene;
};

TEST_F(ContactTest, ImpactImpulseIsCloseToMassTimesImpactSpeed) {
    scene.Ground();
    Rigidbody& ball = scene.DynamicSphere("Ball", Vec3(0, 5.5f, 0), 0.5f, 3.0f);
    auto* log = ball.sceneObject().AddComponent<ContactLog>();
    scene.Step(90);
    const ContactLog::Entry* enter = log->First("enter");
    ASSERT_NE(enter, nullptr);
    const float impactSpeed = std::sqrt(2.0f * 9.81f * 5.0f);
    EXPECT_NEAR(enter->relativeSpeed, impactSpeed, 0.3f);
    // No bounce: the ground takes all of the momentum (plus a little weight during the step).
    EXPECT_NEAR(enter->impulse, 3.0f * impactSpeed, 0.1f * 3.0f * impactSpeed);
    EXPECT_NEAR(enter->normal.y, 1.0f, 1e-3f) << "the normal points from the ground to the ball";
    EXPECT_EQ(enter->other, "Ground");
}

// A collider of the game's own that listens to its contacts.
class ListeningBox : public BoxCollider {
public:
    std::vector<std::string> heard;

protected:
    void OnCollisionEnter(const Collision&) override { heard.emplace_back("enter"); }
    void OnCollisionStay(const Collision&) override { heard.emplace_back("stay"); }
};

TEST_F(ContactTest, AColliderClassOfTheGamesOwnHearsItsContacts) {
    scene.Ground();
    SceneObject& object = scene.engine().CreateObject("Listener");
    object.transform().SetPosition(Vec3(0, 0.5f, 0));
    auto* box = object.AddComponent<ListeningBox>();
    object.AddComponent<Rigidbody>();
    scene.Step(3);
    EXPECT_EQ(box->heard, (std::vector<std::string>{"enter", "stay", "stay"}));
}

TEST_F(ContactTest, EnterStayAndExitArriveOnTheStepsTheyHappen) {
    scene.Ground();
    Rigidbody& box = scene.DynamicBox("Box", Vec3(0, 0.5f, 0));
    auto* boxLog = box.sceneObject().AddComponent<ContactLog>();
    auto* groundLog = scene.engine().FindObject("Ground")->AddComponent<ContactLog>();
    scene.Step(3);
    box.transform().SetPosition(Vec3(0, 5, 0));  // lifted clear
    box.SetUseGravity(false);
    box.SetVelocity(VEC3_ZERO);
    scene.Step(2);
    EXPECT_EQ(boxLog->Kinds(), (std::vector<std::string>{"enter", "stay", "stay", "exit"}));
    ASSERT_EQ(boxLog->entries.size(), 4u);
    EXPECT_EQ(boxLog->entries[0].step, 1);
    EXPECT_EQ(boxLog->entries[3].step, 4) << "exit on the step the box was lifted";
    EXPECT_EQ(groundLog->Kinds(), boxLog->Kinds()) << "both sides hear of the contact";
    EXPECT_EQ(groundLog->entries[0].other, "Box");
    EXPECT_NEAR(groundLog->entries[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(ContactTest, TriggersReportEnterStayAndExitButDoNotPush) {
    SceneObject& zone = scene.Box("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2));
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    auto* zoneLog = zone.AddComponent<ContactLog>();
    Rigidbody& box = scene.DynamicBox("Box", Vec3(0, 10, 0), Vec3(0.5f));
    box.SetKinematic(true);
    auto* boxLog = box.sceneObject().AddComponent<ContactLog>();
    scene.Step();
    box.transform().SetPosition(Vec3(0, 0, 0));
    scene.Step(2);
    box.transform().SetPosition(Vec3(0, 10, 0));
    scene.Step(2);
    EXPECT_EQ(zoneLog->Kinds(), (std::vector<std::string>{"trigger enter", "trigger stay", "trigger exit"}));
    ASSERT_EQ(zoneLog->entries.size(), 3u);
    EXPECT_EQ(zoneLog->entries[0].step, 2);
    EXPECT_EQ(zoneLog->entries[2].step, 4);
    EXPECT_EQ(boxLog->Kinds(), zoneLog->Kinds());
    EXPECT_EQ(boxLog->entries[0].other, "Zone");

    // A falling body passes straight through.
    Rigidbody& ball = scene.DynamicSphere("Ball", Vec3(0, 3, 0), 0.2f);
    scene.Step(60);
    EXPECT_LT(ball.transform().position().y, -1.5f);
}

TEST_F(ContactTest, LayersThatDoNotCollidePassThrough) {
    scene.world().SetLayerCollision(8, 9, false);
    SceneObject& ground = scene.Ground();
    ground.SetLayer(9);
    Rigidbody& ghost = scene.DynamicBox("Ghost", Vec3(0, 2, 0));
    ghost.sceneObject().SetLayer(8);
    Rigidbody& solid = scene.DynamicBox("Solid", Vec3(3, 2, 0));
    solid.sceneObject().SetLayer(10);
    scene.Step(90);
    EXPECT_LT(ghost.transform().position().y, -2.0f);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, LayerMatrixLoadsFromATable) {
    EXPECT_TRUE(scene.world().LoadLayerCollisionMatrix(nlohmann::json::parse(R"({"ignore": [[3, 4], [5, 5]]})")));
    EXPECT_FALSE(scene.world().GetLayerCollision(4, 3));
    EXPECT_FALSE(scene.world().GetLayerCollision(5, 5));
    EXPECT_TRUE(scene.world().GetLayerCollision(3, 5));
    // A bad table changes nothing.
    EXPECT_FALSE(scene.world().LoadLayerCollisionMatrix(nlohmann::json::parse(R"({"ignore": [[3, 40]]})")));
    EXPECT_FALSE(scene.world().GetLayerCollision(3, 4));
}

// Destroys or deactivates objects from inside its callbacks.
class Wrecker : public Component {
public:
    bool deactivateOther = false;
    int* calls = nullptr;  // outside the component: a destroyed one is freed at the end of the frame

protected:
    void OnCollisionEnter(const Collision& c) override {
        ++*calls;
        if (deactivateOther)
            c.gameObject().SetActive(false);
        else
            engine().Destroy(sceneObject());
    }
};

TEST_F(ContactTest, CallbacksThatDestroyOrDeactivateObjectsAreSafe) {
    scene.Ground();
    Rigidbody& doomed = scene.DynamicBox("Doomed", Vec3(0, 0.5f, 0));
    int wreckerCalls = 0, hidingCalls = 0;
    doomed.sceneObject().AddComponent<Wrecker>()->calls = &wreckerCalls;
    Rigidbody& hider = scene.DynamicBox("Hider", Vec3(3, 0.5f, 0));
    auto* hiding = hider.sceneObject().AddComponent<Wrecker>();
    hiding->calls = &hidingCalls;
    hiding->deactivateOther = true;
    auto* groundLog = scene.engine().FindObject("Ground")->AddComponent<ContactLog>();
    const Ref<SceneObject> doomedRef = &doomed.sceneObject();
    scene.Step();
    EXPECT_EQ(wreckerCalls, 1);
    EXPECT_EQ(hidingCalls, 1);
    EXPECT_FALSE(doomedRef) << "destroyed at the end of the frame";
    // The ground heard both enters before it was deactivated; inactive, it hears nothing more and holds nothing up.
    EXPECT_EQ(groundLog->entries.size(), 2u);
    scene.Step(30);
    EXPECT_EQ(groundLog->entries.size(), 2u);
    EXPECT_LT(hider.transform().position().y, 0.0f);
}

// Runs a hook from its collision enter callback, after logging the other side's name (into a
// list outside the component, which may be destroyed).
class EnterHook : public Component {
public:
    std::function<void(const Collision&)> hook;
    std::vector<std::string>* heard = nullptr;

protected:
    void OnCollisionEnter(const Collision& c) override {
        heard->push_back(c.gameObject().name());
        if (hook) hook(c);
    }
};

TEST_F(ContactTest, ACallbackThatRemovesAColliderStopsTheContactsStillQueuedForIt) {
    // The ground hears of First before Second (pairs go in creation order); hearing of First,
    // it takes Second out of the world, so neither side hears of the ground-Second contact.
    struct Case {
        const char* name;
        std::function<void(Engine&, SceneObject&)> remove;
    };
    const Case cases[] = {
        {"deactivated", [](Engine&, SceneObject& o) { o.SetActive(false); }},
        {"destroyed", [](Engine& e, SceneObject& o) { e.Destroy(o); }},
        {"collider disabled", [](Engine&, SceneObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene local;
        SceneObject& ground = local.Ground();
        Rigidbody& first = local.DynamicBox("First", Vec3(-3, 0.5f, 0));
        Rigidbody& second = local.DynamicBox("Second", Vec3(3, 0.5f, 0));
        std::vector<std::string> groundHeard, secondHeard;
        auto* groundHook = ground.AddComponent<EnterHook>();
        groundHook->heard = &groundHeard;
        second.sceneObject().AddComponent<EnterHook>()->heard = &secondHeard;
        groundHook->hook = [&](const Collision& hit) {
            if (hit.gameObject().name() == "First") c.remove(local.engine(), second.sceneObject());
        };
        local.Step();
        EXPECT_EQ(groundHeard, (std::vector<std::string>{"First"}));
        EXPECT_TRUE(secondHeard.empty());
        (void)first;
    }
}

TEST_F(ContactTest, MovingAStaticBoxAwayEndsTheContactOfWhatRestedOnIt) {
    // Spheres and boxes meet Bullet's shapes through different contact algorithms; a body that has
    // fallen asleep on the box must be woken by the move, not left resting on air.
    struct Case {
        const char* name;
        bool sphere;
        bool asleep;
    };
    const Case cases[] = {{"sphere", true, false}, {"box", false, false}, {"sleeping box", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene local;
        SceneObject& slab = local.Box("Slab", Vec3(0, -0.5f, 0), Vec3(4, 1, 4));
        Rigidbody& body = c.sphere ? local.DynamicSphere("Body", Vec3(0, 0.5f, 0), 0.5f)
                                   : local.DynamicBox("Body", Vec3(0, 0.5f, 0));
        auto* log = body.sceneObject().AddComponent<ContactLog>();
        local.Step(c.asleep ? 150 : 10);
        ASSERT_EQ(body.IsSleeping(), c.asleep);
        ASSERT_FALSE(log->entries.empty());
        ASSERT_EQ(log->entries.back().what, "stay");
        slab.transform().SetPosition(Vec3(0, -20, 1));
        local.Step();
        EXPECT_EQ(log->entries.back().what, "exit") << "the contact ends on the step the slab went away";
        const std::size_t heard = log->entries.size();
        local.Step(30);
        EXPECT_EQ(log->entries.size(), heard) << "nothing touches the body any more";
        EXPECT_LT(body.transform().position().y, 0.0f) << "the body falls";
    }
}

TEST_F(ContactTest, AContactEndingIsHeardAfterTheContactsThatLastThroughTheStep) {
    // A box bridging two slabs; whichever slab is taken away, its exit comes after the other's stay.
    for (const char* moved : {"Left", "Right"}) {
        SCOPED_TRACE(moved);
        PhysicsScene local;
        local.Box("Left", Vec3(-1, -0.5f, 0), Vec3(2, 1, 2));
        local.Box("Right", Vec3(1, -0.5f, 0), Vec3(2, 1, 2));
        Rigidbody& box = local.DynamicBox("Box", Vec3(0, 0.5f, 0));
        auto* log = box.sceneObject().AddComponent<ContactLog>();
        local.Step(5);
        local.engine().FindObject(moved)->transform().SetPosition(Vec3(0, -20, 5));
        log->entries.clear();
        local.Step();
        ASSERT_EQ(log->Kinds(), (std::vector<std::string>{"stay", "exit"}));
        EXPECT_EQ(log->entries[1].other, moved);
    }
}

TEST_F(ContactTest, ABodyAsleepOnAStaticBoxThatGoesAwayFalls) {
    // Taken out of the world rather than moved: no exit is heard, but the sleeper must still wake.
    const std::function<void(Engine&, SceneObject&)> removals[] = {
        [](Engine& e, SceneObject& o) { e.Destroy(o); },
        [](Engine&, SceneObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); },
    };
    for (const auto& remove : removals) {
        PhysicsScene local;
        SceneObject& slab = local.Box("Slab", Vec3(0, -0.5f, 0), Vec3(4, 1, 4));
        Rigidbody& body = local.DynamicBox("Body", Vec3(0, 0.5f, 0));
        local.Step(150);
        ASSERT_TRUE(body.IsSleeping());
        remove(local.engine(), slab);
        local.Step(30);
        EXPECT_LT(body.transform().position().y, 0.0f);
    }
}

TEST_F(ContactTest, AStaticBoxMadeBesideABodyAtRestWakesIt) {
    // Made among freshly made bodies a static box has nothing to wake; these are the ways a body
    // comes to rest, after which it must be woken, its countdown to sleep started again.
    auto stepsUntilAsleep = [](bool wallAfterRest) {
        PhysicsScene local;
        local.Ground();
        Rigidbody& body = local.DynamicBox("Body", Vec3(0, 0.5f, 0));
        local.Step(40);
        EXPECT_FALSE(body.IsSleeping()) << "still counting down to sleep";
        if (wallAfterRest) local.Box("Wall", Vec3(1.0f, 0.5f, 0), Vec3(1, 1, 1));
        int steps = 40;
        while (!body.IsSleeping() && steps < 600) {
            local.Step();
            ++steps;
        }
        return steps;
    };
    EXPECT_GE(stepsUntilAsleep(true), stepsUntilAsleep(false) + 30) << "the wall restarted the countdown";

    PhysicsScene local;
    Rigidbody& body = local.DynamicBox("Body", Vec3(0, 0.5f, 0));
    body.Sleep();
    ASSERT_TRUE(body.IsSleeping());
    local.Box("Wall", Vec3(1.0f, 0.5f, 0), Vec3(1, 1, 1));
    EXPECT_FALSE(body.IsSleeping()) << "put to sleep by hand, before any step, and woken by the wall";
}

}  // namespace
}  // namespace Vantoro::Engine::Testing
