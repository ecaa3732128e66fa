// Quarter turns about the vertical axis and the pinned axes of a level object.
#include <gtest/gtest.h>

#include "bike/freeze_constraints.h"
#include "bike/track/riding_rig.h"
#include "engine/math/math_functions.h"
#include "engine/math/rotation.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Bike {
namespace {

using Engine::Vec3;

TEST(FreezeConstraintsTest, FourQuarterTurnsComeBackToZeroNotAFullTurn) {
    RidingRig rig;
    Engine::SceneObject& object = rig.engine().CreateObject("Object");
    Engine::SceneObject& child = rig.engine().CreateChild("Look", object.transform());
    auto* freeze = object.AddComponent<FreezeConstraints>();
    // The turn is shown on this child, whose local rotation is checked at the end.
    freeze->rotateChildren = {&child};
    rig.Frames(1);
    // RotateY returns the angle it is turning to, so the fourth press gives 360. The wrap to zero
    // comes later, when that turn has ended.
    for (float expected : {90.0f, 180.0f, 270.0f, 360.0f}) {
        EXPECT_FLOAT_EQ(freeze->RotateY(), expected);
        // Leaves time for the turn to finish, so that each press starts from rest.
        rig.Seconds(0.7f);
    }
    EXPECT_FLOAT_EQ(freeze->addRotation.y, 0.0f);
    EXPECT_LT(Engine::Angle(child.transform().localRotation(), Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)), 0.01f);
    EXPECT_FLOAT_EQ(freeze->RotateY(), 90.0f) << "the next turn starts from zero again";
}

TEST(FreezeConstraintsTest, PressingDuringATurnFinishesItFirst) {
    RidingRig rig;
    Engine::SceneObject& object = rig.engine().CreateObject("Object");
    auto* freeze = object.AddComponent<FreezeConstraints>();
    rig.Frames(1);
    freeze->RotateY();
    rig.Frames(3);
    // The second press adds to the first one's goal, 90 + 90 = 180, and not to the angle reached
    // after three frames.
    EXPECT_FLOAT_EQ(freeze->RotateY(), 180.0f);
}

TEST(FreezeConstraintsTest, LockedAxesHoldWhileTheBodyMoves) {
    RidingRig rig;
    Engine::SceneObject& object = rig.engine().CreateObject("Crate");
    object.transform().SetPosition(Vec3(0.0f, 3.0f, 0.0f));
    object.AddComponent<Engine::BoxCollider>();
    auto* body = object.AddComponent<Engine::Rigidbody>();
    auto* freeze = object.AddComponent<FreezeConstraints>();
    // Only these two axes are switched on; x is left at its default to show that it is pinned
    // without being asked for.
    freeze->zPosition = true;
    freeze->yRotation = true;
    rig.Frames(1);
    // Both pushes are along pinned axes. Unpinned, half a second would carry the crate 2 units
    // along z and turn it by about 57 degrees.
    body->SetVelocity(Vec3(0.0f, 0.0f, 4.0f));
    body->SetAngularVelocity(Vec3(0.0f, 2.0f, 0.0f));
    rig.Seconds(0.5f);
    // Pinned before each step: at most one step's motion away.
    EXPECT_NEAR(body->position().z, 0.0f, 4.0f / 60.0f + 1e-3f);
    EXPECT_NEAR(body->position().x, 0.0f, 1e-3f) << "depth is pinned by default";
    EXPECT_LT(body->position().y, 3.0f) << "falling is not pinned";
    // One step at 2 rad/s is about 1.9 degrees, within the 2.5 allowed. DeltaAngle takes the short
    // way round, so a reading of 359 counts as one degree.
    EXPECT_LT(std::abs(Engine::DeltaAngle(0.0f, Engine::EulerFromQuat(body->rotation()).y)), 2.5f);
}

}  // namespace
}  // namespace Vantoro::Gameplay::Bike
