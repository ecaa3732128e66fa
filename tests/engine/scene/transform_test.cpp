/*
 * Checks the arithmetic and the tree rules of Transform: world poses derived through parents, what
 * a change of parent keeps, lookup by name, and the changed flag. Most tests set local values on a
 * parent and read world values from its child. The last one ties poses to the lifecycle, because a
 * change of parent can also activate an object and run its callbacks.
 */
#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

// Compares each axis on its own with a tolerance, since rotated and scaled poses carry rounding
// errors that exact equality would reject.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, ChildWorldPoseFollowsParentTranslationRotationAndScale) {
    Engine engine;
    SceneObject& parent = engine.CreateObject("P");
    SceneObject& child = engine.CreateChild("C", parent.transform());
    parent.transform().SetLocalPosition({0, 1, 2});
    parent.transform().SetLocalEulerAngles({0, 90, 0});  // local +z now points along world +x
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});
    // The child's local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by
    // (0, 1, 2), giving (2, 1, 2).
    ExpectNear(child.transform().position(), {2, 1, 2});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    // Undoes the three steps, leading from the world position back to the local one.
    ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()), {0, 0, 1});
}

TEST(Transform, ReparentKeepsWorldPoseUnlessAskedNotTo) {
    Engine engine;
    SceneObject& mover = engine.CreateObject("Mover");
    mover.transform().SetPosition({0, 5, 5});
    mover.transform().SetLocalEulerAngles({30, 0, 0});
    SceneObject& box = engine.CreateObject("Box");
    box.transform().SetPosition({0, 1, 3});
    box.transform().SetParent(&mover.transform());
    ExpectNear(box.transform().position(), {0, 1, 3});
    // Moves along the world axes although Mover is tilted by 30 degrees: the box goes from z 3 to
    // z 4 and its y stays at 1.
    mover.transform().Translate({0, 0, 1});
    ExpectNear(box.transform().position(), {0, 1, 4});
    // A null parent makes the box a root of the active scene again, still at its world position.
    box.transform().SetParent(nullptr);
    ExpectNear(box.transform().position(), {0, 1, 4});
    EXPECT_EQ(box.scene(), engine.scenes().activeScene());
    SceneObject& other = engine.CreateObject("Other");
    // With false the local pose is kept instead. Other sits at local zero, so it jumps to Mover's
    // position.
    other.transform().SetParent(&mover.transform(), false);
    ExpectNear(other.transform().localPosition(), {0, 0, 0});
    ExpectNear(other.transform().position(), mover.transform().position());
}

TEST(Transform, FindByPathAndRefuseLoops) {
    Engine engine;
    SceneObject& frame = engine.CreateObject("Frame");
    SceneObject& character = engine.CreateChild("Character", frame.transform());
    SceneObject& armature = engine.CreateChild("Armature", character.transform());
    SceneObject& pelvis = engine.CreateChild("Pelvis", armature.transform());
    EXPECT_EQ(frame.transform().Find("Character/Armature/Pelvis"), &pelvis.transform());
    // Each name in a path must be a direct child of the one before. Pelvis is below Armature, so
    // leaving that level out finds nothing.
    EXPECT_EQ(frame.transform().Find("Character/Pelvis"), nullptr);
    EXPECT_EQ(frame.transform().Find("Character/Armature/Pelvis/Leg"), nullptr);
    EXPECT_EQ(frame.transform().FindDescendant("Pelvis"), &pelvis.transform()) << "at any depth";
    EXPECT_EQ(frame.transform().FindDescendant("Frame"), nullptr) << "not the object itself";
    EXPECT_EQ(armature.transform().FindDescendant("Character"), nullptr) << "not above it";
    // Pelvis is three levels below Frame, so this would close a loop. The request is dropped and
    // Frame remains a root.
    frame.transform().SetParent(&pelvis.transform());
    EXPECT_EQ(frame.transform().parent(), nullptr) << "an object cannot become its own descendant";
}

TEST(Transform, HasChangedMarksMovedSubtree) {
    Engine engine;
    SceneObject& parent = engine.CreateObject("P");
    SceneObject& child = engine.CreateChild("C", parent.transform());
    // Both flags are cleared first, so that the child's flag can only have been set by the
    // parent's move.
    parent.transform().ClearChanged();
    child.transform().ClearChanged();
    parent.transform().SetPosition({1, 0, 0});
    EXPECT_TRUE(child.transform().hasChanged());
}

TEST(Transform, ReparentUnderMirroredParentKeepsWorldScale) {
    Engine engine;
    SceneObject& mirror = engine.CreateObject("Mirror");
    mirror.transform().SetLocalScale({-1.0f, 2.0f, 1.0f});
    SceneObject& child = engine.CreateObject("Child");
    child.transform().SetLocalScale({1.0f, 1.0f, 3.0f});
    child.transform().SetParent(&mirror.transform());
    ExpectNear(child.transform().lossyScale(), {1.0f, 1.0f, 3.0f});
    // Keeping the world scale means dividing by the parent's on each axis: 1 / -1 = -1, 1 / 2 =
    // 0.5 and 3 / 1 = 3. The sign has to survive, or the child would end up mirrored.
    ExpectNear(child.transform().localScale(), {-1.0f, 0.5f, 3.0f});
}

// OnEnable of a re-parent that activates the object reads where it ends up, not a stale pose.
TEST(Transform, ActivationCallbacksOfAReparentSeeTheNewPose) {
    struct Probe : Component {
        // Starts at a value that neither expected pose has, so a callback that did not run fails
        // the checks.
        Vec3 seen{-1.0f};
        void OnEnable() override { seen = transform().position(); }
    };
    for (const bool keepWorldPose : {true, false}) {
        SCOPED_TRACE(keepWorldPose);
        Engine engine;
        SceneObject& hidden = engine.CreateObject("Hidden");
        hidden.SetActive(false);
        SceneObject& shown = engine.CreateObject("Shown");
        shown.transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
        SceneObject& object = engine.CreateChild("Object", hidden.transform());
        object.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        auto* probe = object.AddComponent<Probe>();
        ExpectNear(object.transform().position(), {1.0f, 2.0f, 3.0f});
        // Moving from the inactive to the active parent is what triggers OnEnable, so the pose has
        // to be settled before the callback runs.
        object.transform().SetParent(&shown.transform(), keepWorldPose);
        // Kept in world space the object stays at (1, 2, 3). Kept in local space, Shown's offset
        // of 5 in y is added, which gives (1, 7, 3).
        ExpectNear(probe->seen, keepWorldPose ? Vec3(1.0f, 2.0f, 3.0f) : Vec3(1.0f, 7.0f, 3.0f));
        ExpectNear(probe->seen, object.transform().position());
    }
}

}  // namespace
}  // namespace Vantoro::Engine
