/*
 * Drives an Engine through frames of fixed length and compares the calls its components received
 * with an expected journal. Awake and OnEnable arrive as soon as a component is added to an active
 * object or its object is activated, while Start and the updates wait for a Tick. Destroy only
 * marks its victim, and the same or next Tick carries the destruction out at its end. Tests that
 * care about one stage clear the journal first, so the earlier calls don't show up in the
 * comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "recorder.h"

namespace Vantoro::Engine {
namespace {
using Testing::Recorder;
using Journal = std::vector<std::string>;
// The step counts below rest on this length: at 1/60 s per fixed step, one frame holds two steps
// and two frames hold four.
constexpr float FRAME = 1.0f / 30.0f;

TEST(Lifecycle, FullOrderFromCreationToDestruction) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    SceneObject& object = engine.CreateObject("A");
    auto* r = object.AddComponent<Recorder>(&journal);
    EXPECT_EQ(journal, (Journal{"Awake", "OnEnable"}));
    engine.Tick(FRAME);
    EXPECT_EQ(journal, (Journal{"Awake", "OnEnable", "Start"}));
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(r->lateUpdates, 1);
    EXPECT_EQ(r->fixedUpdates, 2);  // 1/30 s frame, 1/60 s steps
    engine.Destroy(object);
    EXPECT_EQ(journal.size(), 3u) << "destruction is deferred to the end of the frame";
    // The object is still alive during this frame, and the two closing calls come when the frame
    // ends. Start does not appear a second time.
    engine.Tick(FRAME);
    EXPECT_EQ(journal, (Journal{"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}));
}

TEST(Lifecycle, DisabledComponentAwakesButDoesNotEnableOrStart) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    SceneObject& object = engine.CreateObject("A");
    // On an active object AddComponent would call Awake and OnEnable before returning, too early
    // for SetEnabled(false) to matter. Suspending the lifecycle leaves room to switch the
    // component off first.
    engine.SuspendLifecycle();
    auto* r = object.AddComponent<Recorder>(&journal);
    r->SetEnabled(false);
    engine.ResumeLifecycle();
    // Delivers the Awake that was held back. The component is disabled, so OnEnable and Start stay
    // out until it is enabled.
    engine.ActivateTree(object);
    engine.Tick(FRAME);
    EXPECT_EQ(journal, (Journal{"Awake"}));
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    engine.Tick(FRAME);
    EXPECT_EQ(journal, (Journal{"Awake", "OnEnable", "Start"}));
    EXPECT_EQ(r->updates, 1);
}

TEST(Lifecycle, InactiveParentHoldsBackChildrenUntilActivated) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    SceneObject& parent = engine.CreateObject("Parent");
    parent.SetActive(false);
    SceneObject& child = engine.CreateChild("Child", parent.transform());
    // The child's component is added before the parent's on purpose for the check below:
    // activation follows the hierarchy from the top down, not the order of adding.
    child.AddComponent<Recorder>(&journal, "child");
    parent.AddComponent<Recorder>(&journal, "parent");
    engine.Tick(FRAME);
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"parent:Awake", "parent:OnEnable", "child:Awake", "child:OnEnable"}));
    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (Journal{"parent:OnDisable", "child:OnDisable"}));
}

TEST(Lifecycle, ChildWithOwnFlagOffStaysInactiveWhenParentActivates) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    SceneObject& parent = engine.CreateObject("Parent");
    SceneObject& child = engine.CreateChild("Child", parent.transform());
    child.SetActive(false);
    child.AddComponent<Recorder>(&journal);
    parent.SetActive(false);
    // Switching the parent off and on passes over the child, whose own flag is still off, so its
    // component has not even been awoken.
    parent.SetActive(true);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST(Lifecycle, ReparentingUnderInactiveParentDisables) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    SceneObject& hidden = engine.CreateObject("Hidden");
    hidden.SetActive(false);
    SceneObject& object = engine.CreateObject("A");
    object.AddComponent<Recorder>(&journal);
    journal.clear();
    // The object's own flag is untouched. It loses its active state through the new parent, which
    // is enough to send OnDisable.
    object.transform().SetParent(&hidden.transform());
    EXPECT_EQ(journal, (Journal{"OnDisable"}));
    // Hidden is the one root left, since the moved object is now a child and must leave the
    // scene's root list.
    EXPECT_EQ(engine.scenes().activeScene()->rootObjects().size(), 1u);
}

TEST(Lifecycle, DestroyingParentDestroysChildrenAndNeverAwokenGetNoOnDestroy) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    SceneObject& parent = engine.CreateObject("Parent");
    SceneObject& child = engine.CreateChild("Child", parent.transform());
    SceneObject& sleeping = engine.CreateChild("Sleeping", parent.transform());
    sleeping.SetActive(false);
    child.AddComponent<Recorder>(&journal, "child");
    sleeping.AddComponent<Recorder>(&journal, "sleeping");
    Ref<SceneObject> childRef(&child);
    journal.clear();
    engine.Destroy(parent);
    engine.Tick(FRAME);
    // Sleeping was inactive from before its component was added, so that component had no Awake,
    // and its destruction is silent. Child had both opening calls and gets both closing ones.
    EXPECT_EQ(journal, (Journal{"child:OnDisable", "child:OnDestroy"}));
    EXPECT_FALSE(childRef);
}

TEST(Lifecycle, DestroyedComponentLeavesObjectIntact) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    SceneObject& object = engine.CreateObject("A");
    auto* r = object.AddComponent<Recorder>(&journal);
    Ref<Component> ref(r);
    engine.Destroy(*r);
    engine.Tick(FRAME);
    EXPECT_FALSE(ref);
    // The object can still be asked for components after the frame, and the destroyed one is no
    // longer found on it.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal.back(), "OnDestroy");
}

// Destroys a list of objects from inside Update, including itself and not-yet-visited ones.
class Destroyer : public Component {
public:
    // Handles instead of pointers, so a victim that is already gone reads null and is skipped by
    // the loop in Update.
    std::vector<Ref<SceneObject>> victims;
    void Update() override {
        for (auto& v : victims)
            if (v) engine().Destroy(*v);
    }
};

// Counts updates into a number that outlives the component.
class UpdateCounter : public Component {
public:
    // Takes the counter by reference. The caller's int must live longer than this component, and
    // can be read after the component has been destroyed.
    explicit UpdateCounter(int& count) : count_(count) {}
    void Update() override { ++count_; }

private:
    int& count_;
};

TEST(Lifecycle, DestructionDuringUpdatePassIsSafeAndDeferred) {
    Engine engine;
    SceneObject& killer = engine.CreateObject("Killer");
    auto* destroyer = killer.AddComponent<Destroyer>();
    SceneObject& later = engine.CreateObject("Later");
    int laterUpdates = 0;
    later.AddComponent<UpdateCounter>(laterUpdates);
    const Ref<SceneObject> killerRef(&killer), laterRef(&later);
    // The killer was created first and so updates first. Its list holds its own object, whose
    // Update is still running, and Later, whose turn has not come yet.
    destroyer->victims = {killerRef, laterRef};
    engine.Tick(FRAME);  // first frame: Start, then Update destroys both
    EXPECT_EQ(laterUpdates, 0) << "an object destroyed earlier in the pass is not updated";
    EXPECT_FALSE(killerRef);
    EXPECT_FALSE(laterRef);
    EXPECT_TRUE(engine.scenes().activeScene()->rootObjects().empty());
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Recorder* spawned = nullptr;
        void Update() override {
            // The null check keeps it to one spawn, however many frames run.
            if (!spawned) spawned = sceneObject().AddComponent<Recorder>();
        }
    };
    Engine engine;
    auto* spawner = engine.CreateObject("S").AddComponent<Spawner>();
    engine.Tick(FRAME);
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(spawner->spawned->updates, 0);
    engine.Tick(FRAME);
    EXPECT_EQ(spawner->spawned->updates, 1);
}

// Starts go out by age of the component, not by the moment it became ready. Waiting is older than
// everything else but is activated last but one, so it must still come ahead of Maker in the
// second frame.
TEST(Lifecycle, StartsFollowCreationOrderWhateverEachWaitedFor) {
    // Makes a component in its own Start: the new one starts in the same pass, after the others.
    struct Maker : Component {
        Journal* journal = nullptr;
        void Start() override {
            journal->push_back("maker:Start");
            sceneObject().AddComponent<Recorder>(journal, "made");
        }
    };
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    SceneObject& waiting = engine.CreateObject("Waiting");
    waiting.SetActive(false);
    waiting.AddComponent<Recorder>(&journal, "waiting");
    SceneObject& first = engine.CreateObject("First");
    first.AddComponent<Recorder>(&journal, "first");
    engine.Tick(FRAME);
    // Setting the journal after AddComponent is early enough, because Maker uses it in Start,
    // which waits for the next Tick.
    first.AddComponent<Maker>()->journal = &journal;
    SceneObject& gone = engine.CreateObject("Gone");
    gone.AddComponent<Recorder>(&journal, "gone");
    // Gone before any Tick, so its Awake is in the journal but a Start must not follow.
    engine.DestroyImmediate(gone);
    waiting.SetActive(true);
    first.AddComponent<Recorder>(&journal, "last");
    engine.Tick(FRAME);
    Journal starts;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(starts),
                 [](const std::string& line) { return line.ends_with(":Start"); });
    // Frame one gives first:Start. Frame two runs waiting, maker and last in order of creation,
    // and then made, which Maker added while that pass was under way.
    EXPECT_EQ(starts, (Journal{"first:Start", "waiting:Start", "maker:Start", "last:Start", "made:Start"}));
}

TEST(Lifecycle, AComponentLeavesTheUpdateCallsItHasNothingFor) {
    struct Plain : Component {};
    struct FrameOnly : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    Engine engine;
    SceneObject& object = engine.CreateObject("A");
    auto* all = object.AddComponent<Recorder>();
    object.AddComponent<Plain>();
    auto* frameOnly = object.AddComponent<FrameOnly>();
    engine.Tick(FRAME);
    // Plain overrides none of the three calls and has dropped out of each list after one frame.
    // Recorder stays in all three and FrameOnly joins it in Frame, which gives 1, 2 and 1.
    EXPECT_EQ(engine.ComponentsCalledIn(UpdateCall::Fixed), 1u);
    EXPECT_EQ(engine.ComponentsCalledIn(UpdateCall::Frame), 2u);
    EXPECT_EQ(engine.ComponentsCalledIn(UpdateCall::Late), 1u);
    engine.Tick(FRAME);
    EXPECT_EQ(all->fixedUpdates, 4);
    EXPECT_EQ(all->updates, 2);
    EXPECT_EQ(all->lateUpdates, 2);
    EXPECT_EQ(frameOnly->updates, 2);
    // A component that waits disabled keeps its place until it has been called.
    auto* late = object.AddComponent<Plain>();
    late->SetEnabled(false);
    engine.Tick(FRAME);
    // Three are Recorder, FrameOnly and the disabled Plain. It can't be found to have nothing to
    // do before it has been called once, so it is kept.
    EXPECT_EQ(engine.ComponentsCalledIn(UpdateCall::Frame), 3u);
    late->SetEnabled(true);
    engine.Tick(FRAME);
    // Now enabled and called, the second Plain has left the list and the count falls back to two.
    EXPECT_EQ(engine.ComponentsCalledIn(UpdateCall::Frame), 2u);
    engine.Destroy(object);
    engine.Tick(FRAME);
    EXPECT_EQ(engine.ComponentsCalledIn(UpdateCall::Frame), 0u);
}

TEST(Lifecycle, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    Engine engine;
    SceneObject& object = engine.CreateObject("A");
    object.AddComponent<Recorder>();
    object.SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(engine.FindObjectOfType<Recorder>(true), nullptr);
}

}  // namespace
}  // namespace Vantoro::Engine
