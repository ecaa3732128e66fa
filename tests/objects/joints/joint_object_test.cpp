// Hinges and pins over what lies under them: what they join, where their visual goes, that what
// they hold really swings or stays, that a toggle lets go, and that a hidden one hides only in play.
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "joints_scene.h"
#include "objects/joints/hinge_object.h"
#include "objects/joints/pin_object.h"
#include "objects/level_object_settings_hideable.h"

namespace Vantoro::Objects {
namespace {
using Engine::Vec3;
using Testing::Body;
using Testing::JointsScene;

// Lays boxes out around the point AT, raises the setup event for a hinge or pin placed there, and
// checks which object carries the physics joint, which body it holds and how things move
// afterwards. The CASES table drives the main test: build makes the boxes and returns them as a
// Layout, from which the test picks the expected carrier and held body. Separate tests then cover
// release by a toggle, ignored layers, reset and repeated setup. The second table covers when the
// visual is shown in play and while editing.
constexpr Vec3 AT{0.0f, 3.0f, 0.0f};  // where every joint of the table sits
const Vec3 PLANK{1.2f, 0.2f, 4.0f};

// The dot product of two unit quaternions is the cosine of half the angle between them, hence 2 *
// acos. The absolute value treats q and -q as one rotation, and the min keeps a value rounded just
// above 1 from giving NaN. A quarter turn has a dot product of 0.707 and comes out as 90.
float DegreesBetween(Engine::Quat a, Engine::Quat b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

// A joint that is switched off or marked destroyed can still be listed on its object, so only
// those that really hold are counted.
int LiveJointsOn(const Engine::SceneObject& object) {
    std::vector<Engine::Joint*> joints;
    object.GetComponents(joints);
    int live = 0;
    for (auto* j : joints) live += j->enabled() && !j->destroyed();
    return live;
}

enum class Kind { Hinge, Pin };
// Tells which object the engine's joint component sits on: the hinge or pin object for Itself, the
// first or second entry of the Layout for Near and Far.
enum class Carrier { None, Itself, Far, Near };

// The pointers refer to objects that live in the scene. Both stay null when there is nothing to
// hold, which is allowed only with Carrier::None, because the other path of the test follows near
// without a check.
struct Layout {
    Engine::SceneObject* near = nullptr;  // the first hit
    Engine::SceneObject* far = nullptr;   // the second, when there is one
};

// With Carrier::None the test returns early, so heldToWorld, swings and moves are not read for
// such a row.
struct Case {
    const char* name;
    Kind kind;
    // A function rather than ready boxes, because each row needs them in a fresh scene of its own.
    std::function<Layout(JointsScene&)> build;
    Carrier carrier;
    bool heldToWorld;    // the joint holds to no body
    float visualX;       // local depth of the visual after set-up
    bool swings;         // what it holds turns about the joint after falling for a while
    bool moves;          // the joint object has moved with what it holds
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// A plank is 4 long and centred 1.8 from AT, so it reaches only 0.2 past the joint and is held
// near its end. The expected visualX is the x centre of the first piece, such as 0.6 for a front
// box at AT + 0.6; over nothing the visual stays at the 0.9 where Joint puts it.
const Case CASES[] = {
    {"HingeOverOneFallingPlankHoldsItToItself", Kind::Hinge,
     [](JointsScene& s) { return Layout{&s.Box("Plank", AT + Vec3(0, 0, 1.8f), PLANK, Body::Falling)}; },
     Carrier::Itself, false, 0.0f, true, false},
    {"PinOverOneFallingPlankWeldsItToItself", Kind::Pin,
     [](JointsScene& s) { return Layout{&s.Box("Plank", AT + Vec3(0, 0, 1.8f), PLANK, Body::Falling)}; },
     Carrier::Itself, false, 0.0f, false, false},
    {"HingeOverTwoOverlappingPlanksJoinsThemAndFollows", Kind::Hinge,
     [](JointsScene& s) {
         // The joined planks fall freely. The ground's top is at y = 0, 3 below the joint, so they
         // can drop further than the 1 the test asks for before they are caught.
         s.Box("Ground", {0, -0.5f, 0}, {3, 1, 30}, Body::Static);
         return Layout{&s.Box("Front", AT + Vec3(0.6f, 0, 1.8f), PLANK, Body::Falling),
                       &s.Box("Back", AT + Vec3(-0.6f, 0, -1.8f), PLANK, Body::Falling)};
     },
     Carrier::Far, false, 0.6f, false, true},
    {"PinOverTwoCollidersOfOneBodyFixesThatBodyToItself", Kind::Pin,
     [](JointsScene& s) {
         // The two colliders share one body, so there is no second body to join and the pin
         // carries the joint itself.
         return Layout{&s.Compound("Plank", AT + Vec3(0, 0, 1.8f), {Vec3(0.6f, 0, 0), Vec3(-0.6f, 0, 0)}, PLANK)};
     },
     Carrier::Itself, false, 0.6f, false, false},
    {"HingeOverAPlankInFrontOfStaticGroundHoldsThePlankToTheWorld", Kind::Hinge,
     [](JointsScene& s) {
         // The wall has no Rigidbody, so the plank carries the joint and a null connected body
         // holds it to the world. The plank's back is at x = 0 and the wall's face at -0.6, which
         // leaves the plank free to swing.
         Engine::SceneObject& plank = s.Box("Plank", AT + Vec3(0.6f, 0, 1.8f), PLANK, Body::Falling);
         return Layout{&plank, &s.Box("Wall", AT + Vec3(-1.0f, 0, 0), {0.8f, 6, 6}, Body::Static)};
     },
     Carrier::Near, true, 0.6f, true, false},
    {"PinOverOnlyStaticPiecesHasNothingToHold", Kind::Pin,
     [](JointsScene& s) {
         // Neither box has a body, so the Layout stays empty although pieces lie under the pin and
         // its visual still moves to the front one.
         s.Box("Front", AT + Vec3(0.6f, 0, 0), {1.2f, 1, 1}, Body::Static);
         s.Box("Back", AT + Vec3(-0.6f, 0, 0), {1.2f, 1, 1}, Body::Static);
         return Layout{};
     },
     Carrier::None, false, 0.6f, false, false},
    {"HingeOverNothingMakesNoJoint", Kind::Hinge, [](JointsScene&) { return Layout{}; }, Carrier::None, false, 0.9f,
     false, false},
};

class HingesAndPins : public ::testing::TestWithParam<Case> {};

TEST_P(HingesAndPins, JoinWhatLiesUnderThem) {
    const Case& c = GetParam();
    JointsScene scene;
    JointObject& joint = c.kind == Kind::Hinge ? static_cast<JointObject&>(scene.Joint<HingeObject>("Joint", AT))
                                               : static_cast<JointObject&>(scene.Joint<PinObject>("Joint", AT));
    const Layout layout = c.build(scene);
    Engine::SceneObject* held = layout.near;
    const Engine::Quat heldStart = held ? held->transform().rotation() : Engine::Quat{};
    // Setup comes last, because it is the event on which the joint looks for what lies under it.
    JointsScene::Setup();

    EXPECT_NEAR(joint.visual().transform()->localPosition().x, c.visualX, 1e-5f);
    if (c.carrier == Carrier::None) {
        EXPECT_EQ(joint.joint(), nullptr);
        EXPECT_EQ(LiveJointsOn(joint.sceneObject()), 0);
        // Shows that a joint object with nothing to hold does not fall either.
        scene.Seconds(0.5f);
        EXPECT_EQ(joint.transform().position(), AT);
        EXPECT_TRUE(scene.errors.empty()) << scene.errors.front();
        return;
    }
    ASSERT_NE(joint.joint(), nullptr);
    Engine::SceneObject* carrier = c.carrier == Carrier::Itself ? &joint.sceneObject()
                                   : c.carrier == Carrier::Far  ? layout.far
                                                                : layout.near;
    EXPECT_EQ(joint.carrier(), carrier);
    EXPECT_EQ(&joint.joint()->sceneObject(), carrier);
    EXPECT_EQ(LiveJointsOn(*carrier), 1);
    const bool isHinge = dynamic_cast<Engine::HingeJoint*>(joint.joint()) != nullptr;
    EXPECT_EQ(isHinge, c.kind == Kind::Hinge);
    // Both inner branches lead to the near piece: it is what the joint object holds when it
    // carries the joint, and what the far piece is joined to.
    Engine::Rigidbody* expectedHeld =
        c.heldToWorld ? nullptr : (c.carrier == Carrier::Itself ? held : layout.near)->GetComponent<Engine::Rigidbody>();
    EXPECT_EQ(joint.joint()->connectedBody(), expectedHeld);

    // Where the held body is joined, in its own space, so its world point can be followed.
    const Vec3 heldAnchor = held->transform().InverseTransformPoint(AT);
    scene.Seconds(2.0f);
    // The anchor was stored in the body's own space, so it travels with the body; while the joint
    // holds, it stays on AT or on the moving joint object.
    const Vec3 heldPoint = held->transform().TransformPoint(heldAnchor);
    const float turned = DegreesBetween(held->transform().rotation(), heldStart);
    if (c.moves) {
        EXPECT_LT(joint.transform().position().y, AT.y - 1.0f) << "the hinge follows what it joins";
        EXPECT_LT(glm::distance(heldPoint, joint.transform().position()), 0.02f);
        // The joint's anchor is in the carrier's space, so the carrier's transform takes it to the
        // world.
        const Vec3 carrierPoint = carrier->transform().TransformPoint(joint.joint()->anchor());
        EXPECT_LT(glm::distance(carrierPoint, heldPoint), 0.02f) << "both objects meet at the hinge";
    } else {
        EXPECT_LT(glm::distance(joint.transform().position(), AT), 0.02f);
        EXPECT_LT(glm::distance(heldPoint, AT), 0.02f) << "held at the joint";
    }
    // A row that moves without swinging makes no claim about rotation, since hinged planks may
    // turn as they fall and land.
    if (c.swings) {
        EXPECT_GT(turned, 30.0f);
    } else if (!c.moves) {
        EXPECT_LT(turned, 0.5f);
    }
    EXPECT_TRUE(scene.errors.empty()) << scene.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Layouts, HingesAndPins, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JointObjects, ATogglesReleaseLetsWhatThePinHeldFall) {
    JointsScene scene;
    PinObject& pin = scene.Joint<PinObject>("Pin", AT);
    Engine::SceneObject& plank = scene.Box("Plank", AT + Vec3(0, 0, 1.8f), PLANK, Body::Falling);
    JointsScene::Setup();
    // Long enough for the held plank to fall asleep: the release must wake it.
    scene.Seconds(3.0f);
    EXPECT_NEAR(plank.transform().position().y, AT.y, 0.01f) << "held while pinned";

    pin.ActivateByToggle();
    EXPECT_FALSE(pin.sceneObject().activeSelf());
    // The joint is gone as soon as the toggle call returns, before another frame runs.
    EXPECT_EQ(pin.joint(), nullptr);
    EXPECT_EQ(LiveJointsOn(pin.sceneObject()), 0);
    scene.Seconds(0.5f);
    // Under ordinary gravity half a second of free fall is about 0.5 * 9.81 * 0.25 = 1.2, so 0.8
    // leaves some margin.
    EXPECT_LT(plank.transform().position().y, AT.y - 0.8f) << "free once released";
}

TEST(JointObjects, NeverTakeHoldOfTheLayersTheyIgnore) {
    constexpr int RIDER_LAYER = 9;
    JointsScene scene;
    PinObject& pin = scene.Joint<PinObject>("Pin", AT);
    // One bit per layer: 1 << 9 leaves out the rider's layer and no other.
    pin.ignoreLayers = 1 << RIDER_LAYER;
    // The rider's box is the front one and would be the first hit. Once it is skipped the crate
    // counts as a single piece, so the pin carries the joint itself.
    Engine::SceneObject& rider = scene.Box("Rider", AT + Vec3(0.6f, 0, 0), {1.2f, 1, 1}, Body::Falling);
    rider.SetLayer(RIDER_LAYER);
    Engine::SceneObject& crate = scene.Box("Crate", AT + Vec3(-0.6f, 0, 0), {1.2f, 1, 1}, Body::Falling);
    JointsScene::Setup();
    ASSERT_NE(pin.joint(), nullptr);
    EXPECT_EQ(pin.joint()->connectedBody(), crate.GetComponent<Engine::Rigidbody>()) << "the crate behind it, held alone";
    EXPECT_EQ(pin.carrier(), &pin.sceneObject());
    EXPECT_EQ(LiveJointsOn(rider), 0);
}

TEST(JointObjects, AResetTakesTheJointAwayAndPutsTheVisualBack) {
    JointsScene scene;
    HingeObject& hinge = scene.Joint<HingeObject>("Hinge", AT);
    Engine::SceneObject& front = scene.Box("Front", AT + Vec3(0.6f, 0, 1.8f), PLANK, Body::Falling);
    Engine::SceneObject& back = scene.Box("Back", AT + Vec3(-0.6f, 0, -1.8f), PLANK, Body::Falling);
    JointsScene::Setup();
    scene.Seconds(0.5f);
    // Asserted before the reset, so that the false expected afterwards shows a real change.
    ASSERT_TRUE(hinge.updatePos());
    JointsScene::Reset();
    EXPECT_EQ(hinge.joint(), nullptr);
    EXPECT_FALSE(hinge.updatePos());
    EXPECT_EQ(LiveJointsOn(back), 0);
    EXPECT_EQ(LiveJointsOn(front), 0);
    EXPECT_FLOAT_EQ(hinge.visual().transform()->localPosition().x, 0.9f);
}

TEST(JointObjects, ASecondSetupWithoutAResetStillLeavesOneJoint) {
    JointsScene scene;
    HingeObject& hinge = scene.Joint<HingeObject>("Hinge", AT);
    scene.Box("Front", AT + Vec3(0.6f, 0, 1.8f), PLANK, Body::Falling);
    Engine::SceneObject& back = scene.Box("Back", AT + Vec3(-0.6f, 0, -1.8f), PLANK, Body::Falling);
    JointsScene::Setup();
    JointsScene::Setup();
    // The frame gives the first setup's joint time to go, if its destruction is deferred.
    scene.Frames(1);
    EXPECT_EQ(LiveJointsOn(back), 1);
    EXPECT_EQ(hinge.joint()->sceneObject().name(), "Back");
}

// The field shown is what is expected right after setup in the given state; the test works out the
// opposite state itself.
struct VisibilityCase {
    const char* name;
    bool hidden;
    Core::GameState state;
    bool shown;
};
void PrintTo(const VisibilityCase& c, std::ostream* out) { *out << c.name; }

class HiddenJoints : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(HiddenJoints, HideTheirVisualOnlyInPlay) {
    const VisibilityCase& c = GetParam();
    JointsScene scene;
    // Built by hand instead of with scene.Joint, so that the hidden setting and the visual are
    // already there when the hinge is added.
    Engine::SceneObject& object = scene.engine.CreateObject("Hinge");
    object.AddComponent<LevelObjectSettingsHideable>()->hidden = c.hidden;
    object.transform().SetPosition(AT);
    Engine::SceneObject& visual = scene.engine.CreateChild("Visual", object.transform());
    auto* renderer = visual.AddComponent<Engine::MeshRenderer>();
    HingeObject& hinge = *object.AddComponent<HingeObject>();
    scene.state.gameState = c.state;
    JointsScene::Setup();
    EXPECT_EQ(renderer->enabled(), c.shown);
    EXPECT_EQ(hinge.visual().shown(), c.shown);
    JointsScene::Reset();
    EXPECT_TRUE(renderer->enabled()) << "a reset always shows it";

    // Switching between editing and playing shows it exactly while editing.
    JointsScene::Setup();
    scene.state.gameState = c.state == Core::GameState::Game ? Core::GameState::Editor : Core::GameState::Game;
    Core::EventManager::Trigger(Core::Events::TOGGLE_GAME_STATE);
    // A hinge that is not hidden shows in either state. HiddenInPlay switches from Game to Editor
    // here, so its visual must appear; HiddenWhileEditing goes the other way and must vanish.
    EXPECT_EQ(renderer->enabled(), !c.hidden || scene.state.gameState == Core::GameState::Editor);
}

const VisibilityCase VISIBILITY[] = {
    {"HiddenInPlay", true, Core::GameState::Game, false},
    {"HiddenWhileEditing", true, Core::GameState::Editor, true},
    {"ShownInPlay", false, Core::GameState::Game, true},
    {"ShownWhileEditing", false, Core::GameState::Editor, true},
};
INSTANTIATE_TEST_SUITE_P(States, HiddenJoints, ::testing::ValuesIn(VISIBILITY),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vantoro::Objects
