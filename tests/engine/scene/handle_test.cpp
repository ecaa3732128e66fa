/*
 * Exercises the references that stand in for raw object pointers, then the per-engine singleton
 * lookup built on components. A Ref is taken from a live object or component, the object is
 * destroyed, and the Ref is asked again. The singleton tests use the same destruction to force a
 * second lookup.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace Vantoro::Engine {
namespace {
using Testing::Recorder;

TEST(Handles, ReadNullAfterDestructionAndSlotsAreNotConfused) {
    Engine engine;
    SceneObject& first = engine.CreateObject("First");
    Ref<SceneObject> firstRef(&first);
    Ref<Recorder> componentRef(first.AddComponent<Recorder>());
    // Destroys at once, without a Tick, so both the object's handle and that of the component it
    // owned must read null on the next lines.
    engine.DestroyImmediate(first);
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(componentRef);
    // The freed slot is reused with a new generation; the old handle must not see the newcomer.
    SceneObject& second = engine.CreateObject("Second");
    EXPECT_FALSE(firstRef);
    Ref<SceneObject> secondRef(&second);
    EXPECT_EQ(secondRef.get(), &second);
    EXPECT_NE(firstRef.handle(), secondRef.handle());
}

TEST(Handles, ConvertToBaseAndCompare) {
    Engine engine;
    auto* recorder = engine.CreateObject("A").AddComponent<Recorder>();
    Ref<Recorder> typed(recorder);
    Ref<Component> base = typed;
    EXPECT_EQ(base.get(), recorder);
    EXPECT_TRUE(base == static_cast<Component*>(recorder));
    // The way back from base to derived goes through RefCast, which here yields the Recorder the
    // base handle was made from.
    EXPECT_EQ(RefCast<Recorder>(base), recorder);
    EXPECT_FALSE(Ref<Component>{});
}

}  // namespace
}  // namespace Vantoro::Engine

#include "engine/scene/singleton.h"

namespace Vantoro::Engine {
namespace {

class Registry : public Component {
public:
    std::string_view TypeName() const override { return "Registry"; }
};

TEST(Singleton, FindsTheExistingInstanceElseCreatesAPersistentOne) {
    Engine engine;
    Registry& created = Singleton<Registry>::Instance(engine);
    EXPECT_EQ(created.sceneObject().name(), "(singleton) Registry");
    EXPECT_EQ(created.sceneObject().scene(), &engine.scenes().persistentScene());
    EXPECT_EQ(&Singleton<Registry>::Instance(engine), &created);
    // With the created instance gone, the next lookup must find the Registry placed by hand
    // instead of returning a dead one or making another.
    engine.DestroyImmediate(created.sceneObject());
    auto* placed = engine.CreateObject("Placed").AddComponent<Registry>();
    EXPECT_EQ(&Singleton<Registry>::Instance(engine), placed) << "a destroyed instance is looked up again";
}

}  // namespace
}  // namespace Vantoro::Engine
