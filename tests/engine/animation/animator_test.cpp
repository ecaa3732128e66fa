/*
 * Runs an Animator on a small bone hierarchy and checks state changes, listeners, layer blending
 * and the handling of wrong parameters. Rig loads the controller from JSON and hands it to the
 * Animator; tests set parameters, tick frames, then read the state name or the angle of a bone. A
 * parameter takes effect in a later tick, so each change is followed by Frames() before it is
 * checked.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/math/rotation.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

constexpr float FRAME = 1.0f / 30.0f;

// Reads the angle from where the up vector ends, which is right for rotations about X alone; the
// clips here use no other axis.
float AngleAboutX(const Transform& t) {
    const Vec3 up = t.localRotation() * VEC3_UP;
    return glm::degrees(std::atan2(up.z, up.y));
}

// Tracks name bones by path from the object that holds the Animator. In the Base layer "*" matches
// the current state whatever it is, and its transition stands first so that guard wins over
// variant. The Legs layer starts at weight 0 and moves a bone that no Base clip touches.
const char* CONTROLLER = R"({
  "parameters": [
    {"name": "guard", "type": "Bool"}, {"name": "variant", "type": "Int"},
    {"name": "start", "type": "Float"}, {"name": "lift", "type": "Float", "default": 0}
  ],
  "clips": [
    {"name": "Rest", "tracks": [{"bone": "Body/Arm", "keys": [[0, [0, 0, 0]]]}]},
    {"name": "Raise", "length": 1, "loop": false, "tracks": [{"bone": "Body/Arm", "keys": [[0, [0, 0, 0]], [1, [90, 0, 0]]]}]},
    {"name": "VariantA", "tracks": [{"bone": "Body/Arm", "keys": [[0, [10, 0, 0]]]}]},
    {"name": "VariantB", "length": 2, "tracks": [{"bone": "Body/Arm", "keys": [[0, [20, 0, 0]], [2, [40, 0, 0]]]}]},
    {"name": "LegsUp", "tracks": [{"bone": "Body/Leg", "keys": [[0, [60, 0, 0]]]}]}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [{"name": "Idle", "clip": "Rest"}, {"name": "Guard", "clip": "Raise"},
                {"name": "A", "clip": "VariantA"}, {"name": "B", "clip": "VariantB", "cycleOffsetParameter": "start"}],
     "transitions": [
       {"from": "*", "to": "Guard", "conditions": [{"parameter": "guard", "mode": "If"}]},
       {"from": "Guard", "to": "Idle", "conditions": [{"parameter": "guard", "mode": "IfNot"}]},
       {"from": "Idle", "to": "A", "conditions": [{"parameter": "variant", "mode": "Equals", "threshold": 1}]},
       {"from": "Idle", "to": "B", "conditions": [{"parameter": "variant", "mode": "Greater", "threshold": 1}]},
       {"from": "A", "to": "Idle", "exitTime": 1}
     ]},
    {"name": "Legs", "weight": 0, "states": [{"name": "Up", "clip": "LegsUp"}]}
  ]
})";

// A rig of four bones with the test controller on its root.
struct Rig {
    Rig() {
        SceneObject& rig = engine.CreateObject("Rig");
        SceneObject& body = engine.CreateChild("Body", rig.transform());
        arm = &engine.CreateChild("Arm", body.transform()).transform();
        leg = &engine.CreateChild("Leg", body.transform()).transform();
        hand = &engine.CreateChild("Hand", *arm).transform();
        // A rest angle other than zero lets the layer test tell a leg left at rest from one that
        // was reset.
        leg->SetLocalRotation(AngleAxis(5.0f, VEC3_RIGHT));
        animator = rig.AddComponent<Animator>();
        auto controller = AnimatorController::FromJson(nlohmann::json::parse(CONTROLLER));
        EXPECT_TRUE(controller.has_value());
        animator->SetController(std::make_shared<const AnimatorController>(std::move(*controller)));
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(FRAME);
    }

    Engine engine{EngineConfig{true}};
    // These point at objects in this rig's own engine, so they must not be used after the Rig is
    // gone.
    Transform* arm = nullptr;
    Transform* leg = nullptr;
    Transform* hand = nullptr;
    Animator* animator = nullptr;
};

// Each test inherits a new Rig, with its own engine and an Animator that has not ticked yet.
class AnimatorTest : public ::testing::Test, protected Rig {};

TEST_F(AnimatorTest, TransitionsFollowTheirConditions) {
    struct Case {
        const char* name;
        bool guard;
        int variant;
        const char* state;
    };
    const Case cases[] = {
        {"nothing set stays in the default state", false, 0, "Idle"},
        {"an int equal to the threshold", false, 1, "A"},
        {"an int above the threshold", false, 3, "B"},
        {"a bool from any state wins over the others listed after it", true, 1, "Guard"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case, since a state reached in one case would be the starting point
        // of the next.
        Rig fresh;
        // The first frame enters Idle; the parameters set after it then need just one more frame
        // to cause the transition.
        fresh.Frames();
        fresh.animator->SetBool("guard", c.guard);
        fresh.animator->SetInteger("variant", c.variant);
        fresh.Frames();
        EXPECT_EQ(fresh.animator->CurrentStateName(0), c.state);
    }
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipAndClearedBoolsLeave) {
    Frames();
    animator->SetInteger("variant", 1);
    Frames();
    // The way back from A has no condition but the exit time. Clearing variant keeps Idle from
    // going straight to A again.
    animator->SetInteger("variant", 0);
    Frames(20);  // two thirds of a second: VariantA (1 s) has not run out
    EXPECT_EQ(animator->CurrentStateName(0), "A");
    // 20 and 15 frames make 35, about 1.17 s, which is past the end of VariantA.
    Frames(15);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");

    animator->SetBool("guard", true);
    Frames(15);
    EXPECT_EQ(animator->CurrentStateName(0), "Guard");
    // The raise turns 90 degrees per second, or 3 per frame, so a tolerance of 4 accepts one frame
    // more or less.
    EXPECT_NEAR(AngleAboutX(*arm), 45.0f, 4.0f) << "half a second into the raise";
    animator->SetBool("guard", false);
    Frames();
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    // One frame after the change the arm is fully in the Rest pose, so the transition does not
    // fade.
    EXPECT_NEAR(AngleAboutX(*arm), 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, EnterListenersRunOncePerEntry) {
    int guardEnters = 0, machineEnters = 0;
    // Added before the first tick, since that tick is what enters the state machine. A state name
    // or layer that does not exist is refused with false.
    ASSERT_TRUE(animator->AddStateEnterListener(0, "Guard", [&](Animator&) { ++guardEnters; }));
    ASSERT_TRUE(animator->AddStateMachineEnterListener(0, [&](Animator&) { ++machineEnters; }));
    EXPECT_FALSE(animator->AddStateEnterListener(0, "Nowhere", [](Animator&) {}));
    EXPECT_FALSE(animator->AddStateMachineEnterListener(7, [](Animator&) {}));
    Frames();
    EXPECT_EQ(machineEnters, 1);
    animator->SetBool("guard", true);
    Frames(5);
    EXPECT_EQ(guardEnters, 1) << "staying in a state does not enter it again";
    animator->SetBool("guard", false);
    // One frame with guard cleared is needed to leave the state; without it the next SetBool would
    // find Guard still current and no second entry would follow.
    Frames();
    animator->SetBool("guard", true);
    Frames();
    EXPECT_EQ(guardEnters, 2);
    EXPECT_EQ(machineEnters, 1);
    animator->SetEnabled(false);
    Frames();
    animator->SetEnabled(true);
    Frames();
    EXPECT_EQ(machineEnters, 2) << "enabling again restarts the state machine";
}

TEST_F(AnimatorTest, AnEnterListenerCanChooseTheStartPoint) {
    // The listener runs before the state reads its cycle offset from "start", so the value set
    // here already applies to this entry.
    animator->AddStateEnterListener(0, "B", [](Animator& a) { a.SetFloat("start", 0.5f); });
    Frames();
    animator->SetInteger("variant", 2);
    Frames();
    EXPECT_EQ(animator->CurrentStateName(0), "B");
    // The frame that enters B also advances it: one frame of a 2 s clip adds FRAME / 2 to the
    // offset of 0.5.
    EXPECT_NEAR(animator->CurrentNormalizedTime(0), 0.5f + FRAME / 2.0f, 1e-4f);
    // VariantB turns 10 degrees per second from 20, so halfway, at 1 s, it stands at 30, and the
    // one frame adds a third of a degree.
    EXPECT_NEAR(AngleAboutX(*arm), 30.0f + 10.0f * FRAME, 0.1f);
}

TEST_F(AnimatorTest, LayerWeightsBlendOverTheBase) {
    struct Case {
        float weight;
        float legDegrees;
    };
    // The leg goes from its rest angle of 5 towards 60 by the weight: 0.5 gives 32.5. A weight of
    // 3 is held at 1.
    const Case cases[] = {{0.0f, 5.0f}, {0.5f, 32.5f}, {1.0f, 60.0f}, {3.0f, 60.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        animator->SetLayerWeight(1, c.weight);
        // No track names the hand, so a value written from outside has to survive the tick.
        hand->SetLocalRotation(AngleAxis(33.0f, VEC3_UP));
        Frames();
        EXPECT_NEAR(AngleAboutX(*leg), c.legDegrees, 1e-2f);
        EXPECT_NEAR(AngleAboutX(*arm), 0.0f, 1e-3f) << "the base layer holds the arm";
        EXPECT_NEAR(Angle(hand->localRotation(), AngleAxis(33.0f, VEC3_UP)), 0.0f, 1e-3f)
            << "bones no clip names are left alone";
    }
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
}

TEST_F(AnimatorTest, WrongParametersAreIgnored) {
    // Had this write set the bool, the "*" transition would have led to Guard.
    animator->SetFloat("guard", 1.0f);  // a bool, not a float
    animator->SetBool("missing", true);
    Frames(2);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    EXPECT_FALSE(animator->GetBool("missing"));
    // A layer index out of range gives an empty name.
    EXPECT_EQ(animator->CurrentStateName(9), "");
}

}  // namespace
}  // namespace Vantoro::Engine
