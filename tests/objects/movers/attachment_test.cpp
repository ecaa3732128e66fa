// Each unit takes hold of the first simulated level object under it along the depth axis, and of
// nothing else.
#include <gtest/gtest.h>

#include "drive_scene.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "objects/hazards/rigid_body_rotate.h"
#include "objects/hazards/saw_blade.h"
#include "objects/level_object_settings_saw.h"

namespace Vantoro::Objects {
namespace {
using Testing::DriveScene;
using Testing::UnitKind;

// The joint a unit made, on its carriage or pivot.
Engine::Joint* JointOf(Engine::SceneObject& unit) {
    // Passing true searches inactive objects too, which matters because a mover that found nothing
    // has switched itself off by then. A null result means there is no body or no joint on the
    // first body found.
    auto* body = unit.GetComponentInChildren<Engine::Rigidbody>(true);
    return body ? body->GetComponent<Engine::Joint>() : nullptr;
}

// Tells apart the kinds that switch themselves off when they hold nothing from the rotators that
// stay active.
bool Travels(UnitKind kind) { return kind == UnitKind::Mover || kind == UnitKind::MoverRotator; }

// Runs four kinds of unit over four situations, sixteen scenes in all, so an object left from one
// combination can never be picked up by the next.
TEST(Attachment, EachUnitCarriesWhatLiesUnderItAndNothingWhenNothingSimulatedIsThere) {
    enum class Under { GravityPlank, FixedPlank, Nothing, PlankOutOfReach };
    struct Case {
        const char* name;
        Under under;
        bool holds;
    };
    const Case cases[] = {{"a plank with gravity", Under::GravityPlank, true},
                          {"a plank without gravity", Under::FixedPlank, false},
                          {"nothing", Under::Nothing, false},
                          {"a plank beside it, not under it", Under::PlankOutOfReach, false}};
    for (UnitKind kind : {UnitKind::Mover, UnitKind::MoverRotator, UnitKind::Rotator, UnitKind::RotatorFull}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(DriveScene::Name(kind) + " over " + c.name);
            DriveScene scene;
            Engine::SceneObject& unit = scene.Unit(kind, {0, 3, 0}, {0, 0, 4});
            // Stays null when nothing is placed. It is dereferenced just in the holding case,
            // where a plank always exists.
            LevelObjectSettings* plank = nullptr;
            // The plank shares the unit's height and z: under means along the depth axis, which is
            // x here, and not lower down.
            if (c.under == Under::GravityPlank) plank = &scene.Plank({0, 3, 0}, true);
            if (c.under == Under::FixedPlank) plank = &scene.Plank({0, 3, 0}, false);
            // This plank has gravity and would be taken if it were in reach. Lying 6 along z, it
            // fails on position alone.
            if (c.under == Under::PlankOutOfReach) plank = &scene.Plank({0, 3, 6}, true);
            scene.Play();
            scene.Frames(3);
            Engine::Joint* joint = JointOf(unit);
            if (c.holds) {
                ASSERT_NE(joint, nullptr);
                EXPECT_EQ(joint->connectedBody(), plank->GetComponent<Engine::Rigidbody>());
                // The plain mover welds its load with a fixed joint, while the three turning kinds
                // must use some other joint, so both sides of the comparison have to agree.
                EXPECT_EQ(dynamic_cast<Engine::FixedJoint*>(joint) != nullptr, kind == UnitKind::Mover);
                EXPECT_TRUE(unit.activeSelf());
            } else {
                EXPECT_EQ(joint, nullptr);
                // An unattached mover is absent from the run; a rotator stays, idle, in its play look.
                EXPECT_EQ(unit.activeSelf(), !Travels(kind));
                if (kind == UnitKind::Rotator) {
                    EXPECT_FALSE(unit.transform().Find("LiftTubeTop")->sceneObject().activeSelf());
                }
            }
        }
    }
}

TEST(Attachment, TheBikeIsNeverTaken) {
    DriveScene scene;
    Engine::SceneObject& unit = scene.Unit(UnitKind::Mover, {0, 3, 0});
    LevelObjectSettings& bike = scene.Plank({0, 3, 0}, true);
    // Set before Play, when the unit has not yet looked for a load. The plank otherwise matches
    // the one that is taken in the table above, so this flag is the sole reason for refusing it.
    bike.bike = true;
    scene.Play();
    scene.Frames(3);
    EXPECT_EQ(JointOf(unit), nullptr);
    EXPECT_FALSE(unit.activeSelf());
}

TEST(Attachment, ARotatorOverAMoversCarriageRidesOnItAndTheMoverLetsGoOfItsWeld) {
    DriveScene scene;
    Engine::SceneObject& mover = scene.Unit(UnitKind::Mover, {0, 3, 0}, {0, 0, 6});
    mover.GetComponent<LevelObjectSettingsMover>()->accellTime = 0.0f;
    // The mover, the rotator and the plank share one spot, so both units could reach the plank.
    // The expected chain is carriage, then rotator, then plank, with the mover holding no weld of
    // its own.
    Engine::SceneObject& rotator = scene.Unit(UnitKind::RotatorFull, {0, 3, 0});
    LevelObjectSettings& plank = scene.Plank({0, 3, 0}, true);
    scene.Play();
    scene.Frames(3);
    EXPECT_EQ(mover.GetComponent<MoverObject>()->fixedJoint.get(), nullptr) << "the mover holds nothing itself";
    auto* carriage = mover.GetComponent<MoverObject>()->carriage();
    // The weld component may still be on the carriage after it was given up, so either its absence
    // or a disabled weld is accepted. An enabled one would hold the plank against the rotator's
    // joint.
    if (auto* weld = carriage->GetComponent<Engine::FixedJoint>()) {
        EXPECT_FALSE(weld->enabled()) << "its weld is off at once";
    }
    auto* turner = rotator.GetComponent<RotatorFullObject>();
    EXPECT_TRUE(turner->isAttachedToMover);
    // The rotator must hang on the moving carriage itself, otherwise it would stay behind when the
    // mover sets off.
    EXPECT_EQ(turner->baseBody.get(), mover.GetComponent<MoverObject>()->carriage());
    ASSERT_NE(turner->joint.get(), nullptr);
    EXPECT_EQ(turner->joint->connectedBody(), plank.GetComponent<Engine::Rigidbody>());
    scene.Seconds(1.5f);
    // Rotator and plank both started at z 0, so passing 0.5 means the carriage's travel reached
    // them through the whole chain.
    EXPECT_GT(rotator.transform().position().z, 0.5f) << "the rotator rides with the carriage";
    EXPECT_GT(plank.transform().position().z, 0.5f) << "and so does what it turns";
}

}  // namespace
}  // namespace Vantoro::Objects

namespace Vantoro::Objects {
namespace {

TEST(Attachment, WhileEditingAUnitKeepsItsEditorLookAndHoldsNothing) {
    struct Case {
        const char* name;
        Core::GameState state;
        bool editorLook;
    };
    // Both states go through the same steps, Play included, so the game state alone accounts for
    // any difference in look or hold.
    for (const Case& c : {Case{"editing", Core::GameState::Editor, true}, Case{"playing", Core::GameState::Game, false}}) {
        for (UnitKind kind : {UnitKind::Mover, UnitKind::Rotator}) {
            SCOPED_TRACE(std::string(c.name) + ", " + DriveScene::Name(kind));
            DriveScene scene;
            scene.state.gameState = c.state;
            Engine::SceneObject& unit = scene.Unit(kind, {0, 3, 0}, {0, 0, 4});
            // The same plank is taken in the playing case, which shows that the missing joint
            // while editing is not down to a plank out of reach.
            scene.Plank({0, 3, 0});
            scene.Play();
            scene.Frames(3);
            EXPECT_EQ(unit.transform().Find("LiftTubeTop")->sceneObject().activeSelf(), c.editorLook);
            EXPECT_EQ(JointOf(unit) != nullptr, !c.editorLook);
        }
    }
}

}  // namespace
}  // namespace Vantoro::Objects

namespace Vantoro::Objects {
namespace {

// A saw under a rotator hangs where it is and may only turn about the depth axis.
TEST(Attachment, ASawTakenByARotatorIsPinnedToTurnOnlyAboutTheDepthAxisAndStopsSpinningItself) {
    DriveScene scene;
    Engine::SceneObject& unit = scene.Unit(UnitKind::RotatorFull, {0, 3, 0});
    Engine::SceneObject& saw = scene.engine.CreateObject("Saw");
    saw.transform().SetPosition({0, 3, 0});
    // Thin along x and wide in y and z, so the blade faces along the depth axis it is to turn
    // about.
    saw.AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 1.5f, 1.5f});
    saw.AddComponent<Engine::Rigidbody>()->SetKinematic(true);
    // Without gravity the saw would not count as simulated and the rotator would pass it by, as it
    // does a plank without gravity.
    saw.AddComponent<LevelObjectSettingsSaw>()->gravity = true;
    auto* spin = saw.AddComponent<RigidBodyRotate>();
    saw.AddComponent<SawBlade>();
    scene.Play();
    scene.Frames(3);
    // Checked first, because the constraints and the stopped spin below mean something only if the
    // rotator really took the saw.
    ASSERT_NE(JointOf(unit), nullptr);
    using C = Engine::RigidbodyConstraints;
    // Of the rotations just the one about x stays free. Movement in y and z is not frozen here, so
    // holding the saw in place within that plane is left to the joint.
    EXPECT_EQ(saw.GetComponent<Engine::Rigidbody>()->constraints(), C::FreezePositionX | C::FreezeRotationY | C::FreezeRotationZ);
    EXPECT_FALSE(spin->enabled()) << "the rotator turns it; its own spin would fight the motor";
}

}  // namespace
}  // namespace Vantoro::Objects
