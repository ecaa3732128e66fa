// What every placeable object does through its settings: freezing and resuming, resets, types,
// layers, turns and the record it stores.
#include <gtest/gtest.h>

#include "bike/freeze_constraints.h"
#include "core/events/event_names.h"
#include "engine/math/rotation.h"
#include "engine/render/mesh_renderer.h"
#include "objects/activatable.h"
#include "objects/breakable_look.h"
#include "objects/level_object_settings_mover.h"
#include "objects/level_object_settings_rotator.h"
#include "objects_scene.h"

namespace Vantoro::Objects {
namespace {
using Gameplay::Bike::FreezeConstraints;
using Core::EventManager;
using Core::GameState;
using Testing::ObjectsScene;

// Puts LevelObjectSettings and its mover and rotator variants into small simulated scenes and
// checks what they do to bodies, poses, layers, materials and stored records. The physics tests
// work through global events: TOGGLE_GRAVITY makes an object act on the scene's state flags and
// RESET_OBJECTS puts it back, so the flags are set before the event is triggered. The others call
// the switching and storing methods directly. Adding the component runs its creation step at once,
// so whatever that step looks at, such as type, layer, child poses and sibling components, is
// prepared beforehand.
Engine::Vec3 V(const Level::MyVector& v) { return {v.x, v.y, v.z}; }

class Settings : public ::testing::Test {
protected:
    ObjectsScene scene;

    // Gravity is switched on after the component has been added, so the creation step has already
    // run without it. The object stays kinematic until the next TOGGLE_GRAVITY reads the flag.
    LevelObjectSettings& Falling(const std::string& name, Engine::Vec3 position) {
        auto* settings = scene.Object(name, position, {}, true).AddComponent<LevelObjectSettings>();
        settings->gravity = true;
        return *settings;
    }
    // Dereferences without a check, so it may be used just for objects that were created with a
    // rigidbody.
    Engine::Rigidbody& Body(LevelObjectSettings& s) { return *s.GetComponent<Engine::Rigidbody>(); }
};

TEST_F(Settings, BodiesStartKinematicAndFallOnlyOnceUnfrozen) {
    LevelObjectSettings& crate = Falling("Crate", {0, 5, 0});
    LevelObjectSettings& fixed = *scene.Object("Fixed", {0, 5, 3}, {}, true).AddComponent<LevelObjectSettings>();
    scene.Frames(3);
    EXPECT_TRUE(Body(crate).isKinematic());
    // Gravity is already set on the crate, so an unchanged height after three frames shows that
    // the kinematic state is what holds it.
    EXPECT_FLOAT_EQ(crate.transform().position().y, 5.0f);
    EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
    scene.Frames(10);
    EXPECT_FALSE(Body(crate).isKinematic());
    EXPECT_LT(crate.transform().position().y, 4.5f);
    // The same event reached this object too, but its gravity flag was left off, so it must not be
    // released.
    EXPECT_TRUE(Body(fixed).isKinematic());
}

// In play a freeze keeps every body's motion and the unfreeze gives it back; the editor's gravity
// test starts its bodies from rest every time.
TEST_F(Settings, FreezeInPlayResumesVelocitiesButTheEditorGravityTestStartsFromRest) {
    struct Case {
        const char* name;
        GameState state;
        bool resumes;
    };
    for (const Case& c : {Case{"play", GameState::Game, true}, Case{"editor", GameState::Editor, false}}) {
        SCOPED_TRACE(c.name);
        // Each case gets a scene of its own, so flags and objects from the play pass cannot leak
        // into the editor pass.
        ObjectsScene local;
        local.state.gameState = c.state;
        local.state.editorPresent = c.state == GameState::Editor;
        local.state.gravityTest = true;
        auto* settings = local.Object("Crate", {0, 20, 0}, {}, true).AddComponent<LevelObjectSettings>();
        settings->gravity = true;
        local.Frames(1);
        EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
        auto& body = *settings->GetComponent<Engine::Rigidbody>();
        // The spin is given after the toggle, once the body is dynamic. Falling supplies the
        // linear velocity, so the test covers both kinds of motion.
        body.SetAngularVelocity({2.0f, 0.0f, 0.0f});
        local.Frames(6);
        const Engine::Vec3 velocity = body.velocity();
        const Engine::Vec3 spin = body.angularVelocity();
        // Guards the comparisons below: if the crate had hardly moved, resuming its velocity and
        // starting from rest would look alike.
        ASSERT_LT(velocity.y, -1.0f);

        // Both flags are flipped in both cases, so the two passes go through the same steps and
        // differ just in their game state.
        local.state.freezed = true;  // play: the controller freezes; editor: the test stops
        local.state.gravityTest = false;
        EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
        EXPECT_TRUE(body.isKinematic());
        local.state.freezed = false;
        local.state.gravityTest = true;
        EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
        EXPECT_FALSE(body.isKinematic());
        if (c.resumes) {
            // No frame runs after the unfreeze, so gravity has not yet added anything and the
            // velocities can be compared exactly.
            EXPECT_EQ(body.velocity(), velocity);
            EXPECT_EQ(body.angularVelocity(), spin);
        } else {
            EXPECT_EQ(body.velocity(), Engine::Vec3(0.0f));
            EXPECT_EQ(body.angularVelocity(), Engine::Vec3(0.0f));
        }
    }
}

TEST_F(Settings, ResetReturnsToTheStartPoseAndForgetsMotion) {
    LevelObjectSettings& crate = Falling("Crate", {0, 5, 1});
    scene.Frames(1);
    EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
    scene.Frames(10);
    // Frozen before the reset, so the body is kinematic again when it is put back and does not
    // fall on from the start pose.
    scene.state.freezed = true;
    EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
    EventManager::Trigger(Core::Events::RESET_OBJECTS);
    EXPECT_EQ(crate.transform().position(), Engine::Vec3(0, 5, 1));
    // The body is checked as well as the transform, with no frame in between, so its pose has to
    // be right without waiting for a physics step.
    EXPECT_EQ(Body(crate).position(), Engine::Vec3(0, 5, 1));
    scene.state.freezed = false;
    EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
    // A freeze in play keeps the velocity for the unfreeze to hand back. Zero here shows that the
    // reset dropped what the earlier freeze had kept.
    EXPECT_EQ(Body(crate).velocity(), Engine::Vec3(0.0f));
}

TEST_F(Settings, ElasticObjectsPutEveryPartBack) {
    Engine::SceneObject& object = scene.Object("Elastic", {0, 0, 0}, {"Part"});
    auto* settings = object.AddComponent<LevelObjectSettings>();
    ASSERT_EQ(settings->allChildren.size(), 0u);  // Standard: nothing recorded
    Engine::SceneObject& other = scene.Object("Elastic2", {0, 0, 0}, {"Part"});
    // Moved before the component is added, because the pose recorded at creation is the one a
    // reset returns to: (1, 1, 1), not the origin.
    other.transform().Find("Part")->SetLocalPosition({1, 1, 1});
    // The template's type decides what the creation step records.
    auto* elastic = new LevelObjectSettings();
    elastic->type = Level::ObjectType::Elastic;
    // The component is built by hand because AddComponent<T>() would run the creation step before
    // the type could be set. Ownership passes to the object, and the raw pointer stays usable
    // while the object keeps the component.
    other.AddComponent(std::unique_ptr<Engine::Component>(elastic));
    ASSERT_EQ(elastic->allChildren.size(), 2u);
    other.transform().Find("Part")->SetLocalPose({5, 5, 5}, Engine::QuatFromEuler({0, 0, 30}));
    EventManager::Trigger(Core::Events::RESET_OBJECTS);
    EXPECT_EQ(other.transform().Find("Part")->localPosition(), Engine::Vec3(1, 1, 1));
    // The part had no turn when it was recorded, so the 30 degrees must be gone and the identity
    // quaternion, written with w first, must be back.
    EXPECT_EQ(other.transform().Find("Part")->localRotation(), Engine::Quat(1, 0, 0, 0));
}

TEST_F(Settings, TheBikeKeepsGravityWhateverItIsGiven) {
    Engine::SceneObject& root = scene.Object("Bikes", {0, 1, 0});
    auto* bike = new LevelObjectSettings();
    // The flag has to be in place before the component is added, since the creation step is where
    // gravity gets forced on.
    bike->bike = true;
    root.AddComponent(std::unique_ptr<Engine::Component>(bike));
    EXPECT_TRUE(bike->gravity);
    // Gravity is refused with either value of the second argument, so both are tried.
    bike->SetGravity(false, true);
    EXPECT_TRUE(bike->gravity);
    bike->SetGravity(false, false);
    EXPECT_TRUE(bike->gravity);
}

TEST_F(Settings, GravityMovesOnlyObjectsThatStartedOnTheDefaultLayer) {
    auto& plain = *scene.Object("Plain", {0, 0, 0}).AddComponent<LevelObjectSettings>();
    Engine::SceneObject& layered = scene.Object("Layered", {0, 0, 0});
    // Set before the settings are added, because the layer found at creation decides whether
    // gravity may change it later.
    layered.SetLayer(7);
    auto& kept = *layered.AddComponent<LevelObjectSettings>();
    // On first, then off: the second pass shows the plain object coming back from GRAVITY_LAYER to
    // 0, which the reverse order would not prove.
    for (bool gravity : {true, false}) {
        plain.gravity = kept.gravity = gravity;
        plain.UpdateLayer();
        kept.UpdateLayer();
        EXPECT_EQ(plain.sceneObject().layer(), gravity ? LevelObjectSettings::GRAVITY_LAYER : 0);
        EXPECT_EQ(layered.layer(), 7);
    }
}

TEST_F(Settings, TypeSwitchCyclesBreakableKindsAndLeavesElasticAlone) {
    Engine::SceneObject& object = scene.Object("Block", {0, 0, 0});
    auto* renderer = object.AddComponent<Engine::MeshRenderer>();
    auto* breakable = object.AddComponent<BreakableLook>();
    auto& settings = *object.AddComponent<LevelObjectSettings>();
    const auto start = settings.StartMaterial();
    ASSERT_EQ(start, renderer->sharedMaterial());
    std::vector<Level::ObjectType> seen;
    // Three switches make one full round from Standard: Breakable, TimeBreakable, then Standard
    // again.
    for (int i = 0; i < 3; ++i) {
        settings.SwitchType();
        seen.push_back(settings.type);
        EXPECT_FALSE(breakable->enabled()) << "the breakable only runs in play";
    }
    EXPECT_EQ(seen, (std::vector{Level::ObjectType::Breakable, Level::ObjectType::TimeBreakable, Level::ObjectType::Standard}));
    settings.type = Level::ObjectType::TimeBreakable;
    // Assigning the field changes nothing by itself. SetType applies it, enabling the breakable
    // and swapping the material.
    settings.SetType();
    EXPECT_TRUE(breakable->enabled());
    EXPECT_NE(renderer->sharedMaterial(), start);

    settings.type = Level::ObjectType::Elastic;
    // Elastic is outside the cycle, so the switch hands back the start material and leaves the
    // type as it was.
    EXPECT_EQ(settings.SwitchType(), start);
    EXPECT_EQ(settings.type, Level::ObjectType::Elastic);
}

TEST_F(Settings, ObjectsWithoutBreakableOrTurnPartHideThoseSwitches) {
    auto& settings = *scene.Object("Plain", {0, 0, 0}).AddComponent<LevelObjectSettings>();
    EXPECT_FALSE(settings.useType);
    EXPECT_FALSE(settings.rotateY);
    settings.type = Level::ObjectType::Standard;
    settings.SetType();  // nothing to do, nothing breaks
    Engine::SceneObject& turnable = scene.Object("Turnable", {0, 0, 0});
    // Added before the settings, whose creation step looks for this component to decide whether
    // the object can be turned.
    turnable.AddComponent<FreezeConstraints>();
    EXPECT_TRUE(turnable.AddComponent<LevelObjectSettings>()->rotateY);
}

TEST_F(Settings, FourQuarterTurnsComeBackToZeroNeverThreeSixty) {
    Engine::SceneObject& object = scene.Object("Crate", {0, 0, 0}, {"Body"});
    auto* freeze = object.AddComponent<FreezeConstraints>();
    freeze->rotateChildren.emplace_back(&object.transform().Find("Body")->sceneObject());
    auto& settings = *object.AddComponent<LevelObjectSettings>();
    std::vector<float> angles;
    for (int i = 0; i < 4; ++i) {
        settings.SwitchYRotation();
        angles.push_back(settings.rotationY);
        scene.Frames(20);
    }
    // The fourth turn would give 270 + 90 = 360 and has to wrap to 0. Multiples of 90 are exact in
    // a float, so plain equality is enough.
    EXPECT_EQ(angles, (std::vector<float>{90, 180, 270, 0}));
    EXPECT_EQ(freeze->addRotation.y, 0.0f);
}

TEST_F(Settings, AnObjectWithNothingToStoreHasNoDataTable) {
    auto& plain = *scene.Object("Plain", {0, 0, 0}).AddComponent<LevelObjectSettings>();
    EXPECT_FALSE(plain.Parse().data.has_value());
    Engine::SceneObject& linkable = scene.Object("Linkable", {0, 0, 0});
    auto* activatable = linkable.AddComponent<Activatable>();
    auto& settings = *linkable.AddComponent<LevelObjectSettings>();
    EXPECT_FALSE(settings.Parse().data.has_value()) << "toggle uid -1 is not stored";
    activatable->SetToggleUid(4);
    const auto record = settings.Parse();
    ASSERT_TRUE(record.data.has_value());
    EXPECT_EQ(record.data->Get<std::int32_t>("toggleUid"), 4);
    // The live value is cleared after the record was taken, so the 4 read back below can have come
    // from the record alone.
    activatable->SetToggleUid(-1);
    settings.SetData(record.data);
    EXPECT_EQ(activatable->GetToggleUid(), 4);
}

// A duplicate is built from the copied record at an offset: a mover's end point is a world
// position and stays where it was; a rotator's is relative and moves with the copy.
TEST_F(Settings, DuplicatesShareAMoversEndPointAndKeepARotatorsOwn) {
    const Engine::Vec3 offset(0, 0, 10);
    auto& mover = *scene.Object("Mover", {0, 1, 0}, {"LiftTubeTop"}).AddComponent<LevelObjectSettingsMover>();
    auto& rotator = *scene.Object("Rotator", {0, 1, 0}, {"LiftTubeTop"}).AddComponent<LevelObjectSettingsRotator>();
    for (LevelObjectSettings* original : {static_cast<LevelObjectSettings*>(&mover), static_cast<LevelObjectSettings*>(&rotator)}) {
        const Level::LevelObject record = original->Parse();
        const bool world = original == &mover;
        LevelObjectSettings* copy = world ? static_cast<LevelObjectSettings*>(
                                                scene.Object("Copy", V(*record.pos) + offset, {"LiftTubeTop"}).AddComponent<LevelObjectSettingsMover>())
                                          : scene.Object("Copy", V(*record.pos) + offset, {"LiftTubeTop"}).AddComponent<LevelObjectSettingsRotator>();
        // Applied once the copy already stands at its offset, since a relative end point is worked
        // out from where the copy is.
        copy->SetData(record.data);
        const Engine::Vec3 originalTop = original->GetDrager()->position();
        const Engine::Vec3 copyTop = copy->GetDrager()->position();
        // With the original's top at height h and z 0, the mover's copy keeps its top at z 0
        // although its root is at z 10, while the rotator's copy has its top at z 10.
        EXPECT_EQ(copyTop, world ? originalTop : originalTop + offset) << original->TypeName();
    }
}

}  // namespace
}  // namespace Vantoro::Objects
