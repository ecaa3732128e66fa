/*
 * Checks that Ref handles go null when their object dies, stay null when its slot is reused, and
 * convert between component types.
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
    // Destroying the object also destroys its components, so this reference must go null without
    // being touched itself.
    Ref<Recorder> componentRef(first.AddComponent<Recorder>());
    engine.DestroyImmediate(first);
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(componentRef);
    // The freed slot is reused with a new generation; the old handle must not see the newcomer.
    SceneObject& second = engine.CreateObject("Second");
    EXPECT_FALSE(firstRef);
    Ref<SceneObject> secondRef(&second);
    EXPECT_EQ(secondRef.get(), &second);
    // Handles differ even for a reused slot because the generation is part of them.
    EXPECT_NE(firstRef.handle(), secondRef.handle());
}

TEST(Handles, ConvertToBaseAndCompare) {
    Engine engine;
    auto* recorder = engine.CreateObject("A").AddComponent<Recorder>();
    Ref<Recorder> typed(recorder);
    Ref<Component> base = typed;
    EXPECT_EQ(base.get(), recorder);
    EXPECT_TRUE(base == static_cast<Component*>(recorder));
    // RefCast goes back down from the base type to the concrete component.
    EXPECT_EQ(RefCast<Recorder>(base), recorder);
    EXPECT_FALSE(Ref<Component>{});
}

}  // namespace
}  // namespace Vantoro::Engine
