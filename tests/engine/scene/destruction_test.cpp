// Destruction and activation while callbacks change the very trees being walked.
#include <functional>

#include <gtest/gtest.h>

#include "recorder.h"

namespace Vantoro::Engine {
namespace {
using Testing::Recorder;
using Journal = std::vector<std::string>;
// One tick of this length is enough for deferred destruction and scene loads to take effect in
// these tests.
constexpr float FRAME = 1.0f / 30.0f;

// Runs a hook from one lifecycle callback, and notes every callback it receives.
class Hooked : public Component {
public:
    // The journal is borrowed and is written to during destruction, so it must outlive the engine;
    // the tests declare it first for that reason.
    Hooked(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    // Hooks are assigned after AddComponent returns. On an active object Awake and OnEnable have
    // already run by then, so a test that needs onEnable has to deactivate the object before
    // adding the component.
    std::function<void(Hooked&)> onEnable, onDisable, onDestroy;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override {
        Note("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void OnDisable() override {
        Note("OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        Note("OnDestroy");
        // The hook is moved into a local before it runs. It may destroy this very component, and
        // the function being executed must not be freed with it; emptying the member also stops a
        // nested call from running it twice. The note comes first, so a repeated OnDestroy would
        // still show in the journal.
        if (auto hook = std::exchange(onDestroy, nullptr)) hook(*this);
    }

private:
    void Note(const char* what) { journal_->push_back(tag_ + ":" + what); }
    Journal* journal_;
    std::string tag_;
};

int Count(const Journal& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

// The exact journal also fixes the order: every component is disabled before the first is
// destroyed, each pass in the order they were added. Nothing from the late components may appear
// in it.
TEST(DestroyImmediate, ComponentsAddedByDestroyCallbacksGoWithTheObjectWithoutWaking) {
    Journal journal;
    Engine engine;
    SceneObject& object = engine.CreateObject("A");
    std::vector<Ref<Component>> added;
    object.AddComponent<Hooked>(&journal, "a")->onDestroy = [&](Hooked& self) {
        // Enough to move the component list in memory while it is being walked.
        for (int i = 0; i < 16; ++i) added.emplace_back(self.sceneObject().AddComponent<Recorder>(&journal, "late"));
    };
    object.AddComponent<Hooked>(&journal, "b");
    engine.DestroyImmediate(object);
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:OnDisable", "b:OnDisable",
                                "a:OnDestroy", "b:OnDestroy"}));
    ASSERT_EQ(added.size(), 16u);
    // A Ref turns false once its target is freed, so this proves the additions were not leaked,
    // without touching their memory.
    for (const auto& ref : added) EXPECT_FALSE(ref) << "freed with its object";
}

TEST(DestroyImmediate, ChildMadeByADestroyCallbackIsDestroyedWithTheTree) {
    Journal journal;
    Engine engine;
    SceneObject& parent = engine.CreateObject("Parent");
    Ref<SceneObject> puff;
    parent.AddComponent<Hooked>(&journal, "parent")->onDestroy = [&](Hooked& self) {
        // The child is made under a parent already being torn down, so it never wakes, and a
        // component that never woke gets no OnDestroy.
        SceneObject& child = self.engine().CreateChild("Puff", self.transform());
        child.AddComponent<Hooked>(&journal, "puff");
        puff = Ref<SceneObject>(&child);
    };
    engine.DestroyImmediate(parent);
    EXPECT_FALSE(puff) << "a child left behind would point at its freed parent";
    EXPECT_EQ(Count(journal, "puff:OnDestroy"), 0) << "it never woke";
    // A further tick would run into anything still listing the freed objects.
    engine.Tick(FRAME);
}

TEST(DestroyImmediate, CallbackDestroyingItsOwnTreeAgainIsHarmless) {
    Journal journal;
    Engine engine;
    SceneObject& parent = engine.CreateObject("Parent");
    SceneObject& child = engine.CreateChild("Child", parent.transform());
    // The child asks for its parent's destruction while the parent is already destroying it, and
    // the parent then asks for its own. Both nested calls must return without starting a second
    // teardown, hence one OnDestroy for each.
    child.AddComponent<Hooked>(&journal, "child")->onDestroy = [&](Hooked& self) {
        self.engine().DestroyImmediate(self.transform().parent()->sceneObject());
    };
    parent.AddComponent<Hooked>(&journal, "parent")->onDestroy = [&](Hooked& self) {
        self.engine().DestroyImmediate(self.sceneObject());
    };
    const Ref<SceneObject> parentRef(&parent);
    engine.DestroyImmediate(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(Count(journal, "parent:OnDestroy"), 1);
    EXPECT_EQ(Count(journal, "child:OnDestroy"), 1);
}

TEST(DestroyImmediate, ComponentDestroyWhoseCallbackDestroysItsObjectRunsOnce) {
    Journal journal;
    Engine engine;
    SceneObject& object = engine.CreateObject("A");
    auto* doomed = object.AddComponent<Hooked>(&journal, "doomed");
    // Only this component was marked for destruction, but its hook takes the whole object, itself
    // included, while the tick is still in the middle of removing it. The other component must
    // then be disabled and destroyed once, by the nested call and not again afterwards.
    doomed->onDestroy = [](Hooked& self) { self.engine().DestroyImmediate(self.sceneObject()); };
    object.AddComponent<Hooked>(&journal, "other");
    const Ref<SceneObject> objectRef(&object);
    engine.Destroy(*doomed);
    engine.Tick(FRAME);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(Count(journal, "doomed:OnDestroy"), 1);
    EXPECT_EQ(Count(journal, "other:OnDestroy"), 1);
    EXPECT_EQ(Count(journal, "other:OnDisable"), 1);
}

// Unloading a scene and tearing the engine down both destroy every root; a callback may destroy
// another root first or make a new object in the scene going away.
enum class Teardown { SceneLoad, EngineEnd };

// The parameter picks which way the roots are torn down; the expectations after the engine's scope
// are the same for both.
class RootTeardown : public testing::TestWithParam<Teardown> {};

TEST_P(RootTeardown, SurvivesCallbacksThatDestroyOrMakeRoots) {
    Journal journal;
    Ref<SceneObject> spawned;
    {
        // The inner scope ends the engine while the journal and spawned are still alive, so the
        // callbacks run by its destructor have somewhere to write and the results can be read
        // after it.
        Engine engine;
        engine.scenes().AddToBuild("One", [&](Scene&) {
            SceneObject& first = engine.CreateObject("First");
            SceneObject& second = engine.CreateObject("Second");
            second.AddComponent<Hooked>(&journal, "second");
            first.AddComponent<Hooked>(&journal, "first")->onDestroy = [&, secondRef = Ref<SceneObject>(&second)](Hooked& self) {
                // Second may be gone already, depending on the order in which roots are destroyed,
                // so it is reached through a Ref that turns null and not through a plain
                // reference.
                if (SceneObject* other = secondRef.get()) self.engine().DestroyImmediate(*other);
                // Unlike a child made under a dying parent, this new root does wake, which is why
                // exactly one OnDestroy is expected from it below.
                SceneObject& made = self.engine().CreateObject("Made");
                made.AddComponent<Hooked>(&journal, "made");
                spawned = Ref<SceneObject>(&made);
            };
            return true;
        });
        engine.scenes().AddToBuild("Two", nullptr);
        engine.scenes().LoadScene("One");
        engine.Tick(FRAME);
        // Makes sure the first scene was really built; otherwise the checks that follow would be
        // about objects that never existed.
        ASSERT_NE(engine.FindObject("Second"), nullptr);
        if (GetParam() == Teardown::SceneLoad) {
            // Loading the other scene unloads this one while the engine lives on, so the new root
            // must go now and not just when the engine ends. The other case skips this and leaves
            // the work to the destructor.
            engine.scenes().LoadScene("Two");
            engine.Tick(FRAME);
            EXPECT_FALSE(spawned) << "made in the scene being unloaded, so unloaded with it";
            EXPECT_EQ(engine.FindObject("Made"), nullptr);
        }
    }
    EXPECT_FALSE(spawned);
    EXPECT_EQ(Count(journal, "second:OnDestroy"), 1);
    EXPECT_EQ(Count(journal, "first:OnDestroy"), 1);
    EXPECT_EQ(Count(journal, "made:OnDestroy"), 1);
}

// The lambda names the cases, so a failure reads SceneLoad or EngineEnd in place of an index.
INSTANTIATE_TEST_SUITE_P(Engine, RootTeardown, testing::Values(Teardown::SceneLoad, Teardown::EngineEnd),
                         [](const auto& info) { return info.param == Teardown::SceneLoad ? "SceneLoad" : "EngineEnd"; });

TEST(Activation, CallbackThatDeactivatesItsObjectStopsTheActivation) {
    Journal journal;
    Engine engine;
    SceneObject& object = engine.CreateObject("A");
    object.SetActive(false);
    bool once = true;
    object.AddComponent<Hooked>(&journal, "a")->onEnable = [&](Hooked& self) {
        // Deactivates only the first time. The second SetActive(true) then goes through, and shows
        // that the interrupted activation left the object usable.
        if (std::exchange(once, false)) self.sceneObject().SetActive(false);
    };
    auto* b = object.AddComponent<Hooked>(&journal, "b");
    object.SetActive(true);
    // Nothing from b appears: the walk stopped before reaching it, so it has not even woken. On
    // the second activation a is only enabled, since Awake runs once, while b wakes for the first
    // time.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "a:OnDisable"}));
    EXPECT_FALSE(b->IsActiveAndEnabled());
    journal.clear();
    object.SetActive(true);
    EXPECT_EQ(journal, (Journal{"a:OnEnable", "b:Awake", "b:OnEnable"})) << "every OnEnable pairs with one OnDisable";
}

TEST(Activation, CallbackThatDestroysASiblingImmediatelyEndsTheWalkSafely) {
    Journal journal;
    Engine engine;
    SceneObject& parent = engine.CreateObject("Parent");
    // Inactive from the start, so no component wakes until the hook is in place and
    // SetActive(true) walks the children.
    parent.SetActive(false);
    SceneObject& first = engine.CreateChild("First", parent.transform());
    SceneObject& second = engine.CreateChild("Second", parent.transform());
    second.AddComponent<Hooked>(&journal, "second");
    const Ref<SceneObject> secondRef(&second);
    first.AddComponent<Hooked>(&journal, "first")->onEnable = [&](Hooked& self) {
        // Frees the next child while the parent's child list is being walked. The second reference
        // dangles from here on, so the test looks only at secondRef afterwards.
        self.engine().DestroyImmediate(second);
    };
    parent.SetActive(true);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(journal, (Journal{"first:Awake", "first:OnEnable"})) << "the destroyed child is not visited";
}

TEST(Destroy, ChildAddedUnderAnObjectBeingDestroyedGoesWithIt) {
    Journal journal;
    Engine engine;
    SceneObject& parent = engine.CreateObject("Parent");
    engine.Destroy(parent);
    // The parent is marked but not freed until the tick, so it can still be given a child. The
    // child takes on the mark at once: it counts as destroyed and cannot be found by name even
    // before the tick frees it.
    SceneObject& child = engine.CreateChild("Late", parent.transform());
    child.AddComponent<Hooked>(&journal, "late");
    const Ref<SceneObject> childRef(&child);
    EXPECT_TRUE(child.destroyed());
    EXPECT_EQ(engine.FindObject("Late"), nullptr);
    engine.Tick(FRAME);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(journal.empty()) << "it never woke, so it gets no callbacks";
}

}  // namespace
}  // namespace Vantoro::Engine
