// The drive's torque curve and the lean torques, on their own: what the motor hands to physics.
#include <gtest/gtest.h>

#include "bike/lean_forces.h"
#include "bike/torque_curve.h"
#include "bike/track/riding_rig.h"
#include "engine/math/math_functions.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Bike {
namespace {

using Engine::Vec3;

// The expected value at 10 m/s comes from c running linearly from 0.5 at standstill to 3 at the
// limit. A third of the way c = 0.5 + 2.5 / 3 = 1.333, and 1/c^2 = 0.5625. Scaled between 1/9
// (factor 0) and 4 (factor 1) that is about 0.116, so the torque is 8 + 42 * 0.116, or about 12.9.
TEST(TorqueCurveTest, FullAtStandstillLeastAtTheLimitNothingBeyond) {
    struct Case {
        const char* what;
        float speed;
        float torque;
    } cases[] = {
        {"standstill gives the most torque", 0.0f, 50.0f},
        {"the speed limit gives the least", 30.0f, 8.0f},
        {"above the limit the least as well", 45.0f, 8.0f},
        {"a third of the way: 1/c^2 fall-off", 10.0f, 8.0f + 42.0f * ((1.0f / (1.3333333f * 1.3333333f) - 1.0f / 9.0f) / (35.0f / 9.0f))},
    };
    for (const Case& c : cases) EXPECT_NEAR(TorqueCurve::Torque(c.speed, 30.0f, 8.0f, 50.0f), c.torque, 1e-3f) << c.what;
    float previous = TorqueCurve::Factor(0.0f, 30.0f);
    // Whole numbers are exact in a float, so the loop does reach 30 and the limit itself is
    // compared too.
    for (float s = 1.0f; s <= 30.0f; s += 1.0f) {
        const float f = TorqueCurve::Factor(s, 30.0f);
        EXPECT_LT(f, previous) << "torque falls steadily with speed, at " << s;
        previous = f;
    }
}

// A free body in weightless space, turning about the depth axis.
class LeanTest : public ::testing::Test {
protected:
    LeanTest() {
        rig.world().SetGravity(Vec3(0.0f));
        Engine::SceneObject& object = rig.engine().CreateObject("Body");
        object.AddComponent<Engine::BoxCollider>()->SetSize(Vec3(0.3f, 0.3f, 1.2f));
        body = object.AddComponent<Engine::Rigidbody>();
        body->SetMass(10.0f);
        // No drag, and a spin ceiling far above the rates used here, so that neither shows up in
        // the measured changes.
        body->SetAngularDrag(0.0f);
        body->SetMaxAngularVelocity(50.0f);
        rig.Frames(1);
    }
    // Change of pitch rate over one physics step after a lean from spin `w`.
    float RateChange(float w, float direction, bool useOpposite) {
        // The spin is set afresh on every call, so measurements do not depend on the ones before.
        // The lean shows up in the velocity after the step, hence the tick before reading it.
        body->SetAngularVelocity(Vec3(w, 0.0f, 0.0f));
        LeanForces::ApplyLeanForce(*body, direction, useOpposite, tuning);
        rig.engine().Tick(rig.engine().time().fixedDeltaTime());
        return body->angularVelocity().x - w;
    }
    RidingRig rig;
    Engine::Rigidbody* body = nullptr;
    // Values are given by position, so a change in the order of LeanTuning's fields would change
    // what is tested here.
    LeanTuning tuning{10.0f, 180.0f, 1.0f, 2.0f, 1.0f};
};

TEST_F(LeanTest, LeaningAgainstTheTurnInTheAirPushesTwiceAsHard) {
    const float withTheTurn = RateChange(-1.0f, 1.0f, true);
    // Same lean, opposite spin: direction 1 pushes the rate negative, so a spin of -1 goes with
    // the lean and +1 against it. Dividing the two changes cancels mass, inertia and step length.
    const float againstTheTurn = RateChange(1.0f, 1.0f, true);
    EXPECT_LT(withTheTurn, 0.0f) << "leaning back lifts the nose (negative pitch rate)";
    EXPECT_NEAR(againstTheTurn / withTheTurn, 2.0f, 0.05f);
    EXPECT_NEAR(RateChange(1.0f, 1.0f, false) / withTheTurn, 1.0f, 0.05f) << "on the ground no doubling";
}

TEST_F(LeanTest, LeanStopsAddingPastTheRateCap) {
    const float cap = tuning.maxLeanVelocity * Engine::DEG_TO_RAD;
    // Starts 1 rad/s past the cap in the direction of the lean. No tick follows, so it is
    // ApplyLeanForce itself that must bring the rate back to the cap.
    body->SetAngularVelocity(Vec3(-cap - 1.0f, 0.0f, 0.0f));
    LeanForces::ApplyLeanForce(*body, 1.0f, false, tuning);
    EXPECT_FLOAT_EQ(body->angularVelocity().x, -cap);
}

TEST_F(LeanTest, AirDampingSlowsAFreeTurnAndLeavesStillnessAlone) {
    // Both signs, because damping has to push against the spin, whichever way the body turns.
    for (float spin : {2.0f, -2.0f}) {
        body->SetAngularVelocity(Vec3(spin, 0.0f, 0.0f));
        for (int i = 0; i < 10; ++i) {
            LeanForces::ApplyStopLeanForce(*body, tuning);
            rig.engine().Tick(rig.engine().time().fixedDeltaTime());
        }
        EXPECT_LT(std::abs(body->angularVelocity().x), std::abs(spin)) << "spin " << spin;
    }
    // A rate this small must come out unchanged. With drag and gravity off, even a slight push
    // from the damping would show here.
    body->SetAngularVelocity(Vec3(0.01f, 0.0f, 0.0f));
    LeanForces::ApplyStopLeanForce(*body, tuning);
    rig.engine().Tick(rig.engine().time().fixedDeltaTime());
    EXPECT_FLOAT_EQ(body->angularVelocity().x, 0.01f) << "below the still threshold nothing pushes";
}

}  // namespace
}  // namespace Vantoro::Gameplay::Bike
