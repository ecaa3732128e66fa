// The small helpers on bike parts: the play-plane limit, the handlebar, position following and the
// wind vector for the shader.
#include <gtest/gtest.h>

#include "bike/position_fix.h"
#include "bike/steer_wheel.h"
#include "bike/track/riding_rig.h"
#include "bike/transforml_limits.h"
#include "bike/wind_velocity_to_shader.h"
#include "engine/math/rotation.h"
#include "engine/math/math_functions.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Bike {
namespace {

using Engine::Vec3;

class SmallComponentsTest : public ::testing::Test {
protected:
    // Without gravity a body keeps the velocity a test gives it, so a change in it comes from the
    // component under test.
    SmallComponentsTest() { rig.world().SetGravity(Vec3(0.0f)); }
    Engine::Rigidbody& Body(const char* name, Vec3 position) {
        Engine::SceneObject& object = rig.engine().CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<Engine::BoxCollider>()->SetSize(Vec3(0.2f));
        return *object.AddComponent<Engine::Rigidbody>();
    }
    RidingRig rig;
};

TEST_F(SmallComponentsTest, DepthVelocityIsTakenAwayOnlyBeyondTheBounds) {
    struct Case {
        const char* what;
        float x;
        // True when the velocity along x, the depth axis, must be gone after one step; the bound
        // itself already counts as outside.
        bool limited;
    } cases[] = {{"inside keeps its depth motion", 0.0f, false},
                 {"at the upper bound", 0.5f, true},
                 {"beyond the upper bound", 0.9f, true},
                 {"beyond the lower bound", -0.8f, true}};
    for (const Case& c : cases) {
        Engine::Rigidbody& body = Body("Limited", Vec3(c.x, 0.0f, 0.0f));
        auto* limits = body.sceneObject().AddComponent<TransformlLimits>();
        // The upper bound comes first, then the lower one.
        limits->limits = {0.5f, -0.5f};
        rig.Frames(1);
        const Vec3 push(0.3f, 1.0f, 2.0f);
        // The push points outwards on either side: +0.3 at x = 0.9, -0.3 at x = -0.8. The body at
        // x = 0 takes the negative branch, which does not matter there because it is well inside
        // both bounds.
        body.SetVelocity(c.x > 0.0f ? push : Vec3(-push.x, push.y, push.z));
        rig.engine().Tick(rig.engine().time().fixedDeltaTime());
        const Vec3 v = body.velocity();
        // The comparison works both ways: a limited body must have exactly zero depth velocity,
        // and an unlimited one must still have some. The y and z checks below make sure that the
        // limit leaves motion in the play plane alone.
        EXPECT_EQ(v.x == 0.0f, c.limited) << c.what;
        EXPECT_NEAR(v.y, 1.0f, 1e-4f) << c.what;
        EXPECT_NEAR(v.z, 2.0f, 1e-4f) << c.what;
        // Removed before the next case, so that bodies from earlier cases do not pile up near the
        // same spot and touch.
        rig.engine().Destroy(body.sceneObject());
    }
}

TEST_F(SmallComponentsTest, LimitsOverChildrenCollectEveryChildBody) {
    Engine::SceneObject& parent = rig.engine().CreateObject("Parent");
    for (int i = 0; i < 2; ++i) {
        Engine::SceneObject& child = rig.engine().CreateChild("Child", parent.transform());
        child.AddComponent<Engine::BoxCollider>();
        child.AddComponent<Engine::Rigidbody>();
    }
    // A child without a rigidbody must be passed over, which is why three children give a count of
    // two.
    rig.engine().CreateChild("NoBody", parent.transform());
    auto* limits = parent.AddComponent<TransformlLimits>();
    limits->limitChildren = true;
    // The list is read after a frame has run, not straight after limitChildren is set.
    rig.Frames(1);
    EXPECT_EQ(limits->rigids.size(), 2u);
}

TEST_F(SmallComponentsTest, HandlebarFollowsTheForkAndAVisualFollowsItsTarget) {
    Engine::Rigidbody& fork = Body("Fork", Vec3(0.0f, 1.0f, 0.0f));
    // A turn of 1.5 rad/s is about 86 degrees a second, so the 6 degrees allowed below cover
    // roughly 0.07 s of lag.
    fork.SetAngularVelocity(Vec3(1.5f, 0.0f, 0.0f));
    Engine::SceneObject& bar = rig.engine().CreateObject("Bar");
    bar.AddComponent<SteerWheel>()->frontFork = &fork.sceneObject();
    Engine::SceneObject& follower = rig.engine().CreateObject("Follower");
    auto* fix = follower.AddComponent<PositionFix>();
    fix->target = &fork.sceneObject();
    fix->posOffset = Vec3(0.0f, 0.5f, 0.0f);
    fork.SetVelocity(Vec3(0.0f, 0.0f, 3.0f));
    rig.Frames(10);
    EXPECT_LT(Engine::Angle(bar.transform().rotation(), fork.rotation()), 6.0f) << "one physics step behind at most";
    // The offset is added in world axes, not turned with the fork. At 3 m/s a lag of even 1 ms
    // would be 3 mm, far over the 0.1 mm tolerance, so the follower has to use the fork's position
    // from the same frame.
    EXPECT_NEAR(glm::distance(follower.transform().position(), fork.position() + fix->posOffset), 0.0f, 1e-4f);
}

TEST_F(SmallComponentsTest, WindVectorCarriesTheBodyVelocityAndSpeed) {
    Engine::Rigidbody& body = Body("Flag", Vec3(0.0f));
    body.sceneObject().AddComponent<Engine::MeshRenderer>()->SetMesh(Engine::Mesh::Box());
    auto* wind = body.sceneObject().AddComponent<WindVelocityToShader>();
    rig.Frames(1);
    // A 3-4-5 triangle: the velocity (0, 3, 4) has length 5, so z must carry 4 and the fourth
    // component the speed 5.
    body.SetVelocity(Vec3(0.0f, 3.0f, 4.0f));
    rig.engine().Tick(rig.engine().time().fixedDeltaTime());
    const Engine::Vec4 sent = body.sceneObject().GetComponent<Engine::MeshRenderer>()->material().GetVector(Engine::Material::WIND_DIRECTION);
    EXPECT_NEAR(sent.z, 4.0f, 1e-3f);
    EXPECT_NEAR(sent.w, 5.0f, 1e-3f);
    // Exact equality, as the vector kept on the component must be the very one handed to the
    // material.
    EXPECT_EQ(sent, wind->windDir);
}

}  // namespace
}  // namespace Vantoro::Gameplay::Bike
