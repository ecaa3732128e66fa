// A saw under a hinge or pin is held by it: it stops spinning itself, goes where its holder takes
// it, and once a toggle lets go it falls like anything else the joint held.
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "joints_scene.h"
#include "objects/hazards/rigid_body_rotate.h"
#include "objects/hazards/saw_blade.h"
#include "objects/joints/pin_object.h"

namespace Vantoro::Objects {
namespace {
using Engine::Vec3;
using Testing::Body;
using Testing::JointsScene;

constexpr Vec3 AT{0.0f, 6.0f, 0.0f};

SawBlade& PlaceSaw(JointsScene& scene, Vec3 at) {
    auto* saw = scene.Piece("Objects/Hazards/Saw", at).GetComponent<SawBlade>();
    if (!saw) throw std::runtime_error("the saw piece has no SawBlade");
    return *saw;
}

TEST(SawUnderAJoint, APinAloneHoldsItStillUntilItsToggleLetsItFall) {
    JointsScene scene;
    PinObject& pin = scene.Joint<PinObject>("Pin", AT);
    SawBlade& saw = PlaceSaw(scene, AT);
    JointsScene::Setup();
    scene.Frames(1);  // the level stands before play unfreezes it
    scene.Unfreeze();
    scene.Seconds(1.0f);
    auto* body = saw.GetComponent<Engine::Rigidbody>();
    EXPECT_TRUE(saw.pinned());
    EXPECT_FALSE(saw.GetComponent<RigidBodyRotate>()->enabled()) << "a held saw does not spin itself";
    EXPECT_NEAR(body->angularVelocity().x, 0.0f, 0.05f) << "welded to the pin, it stands still";
    EXPECT_NEAR(body->position().y, AT.y, 0.01f);

    // The saw carries no weight of its own, so a push shows whether anything still holds it.
    const auto push = [&] {
        body->SetVelocity({0.0f, -4.0f, 0.0f});
        scene.Seconds(0.5f);
    };
    push();
    EXPECT_NEAR(body->position().y, AT.y, 0.05f) << "the pin holds it against a push";
    pin.ActivateByToggle();
    push();
    EXPECT_LT(body->position().y, AT.y - 1.0f) << "free once released";
    EXPECT_TRUE(scene.errors.empty()) << scene.errors.front();
}

TEST(SawUnderAJoint, PinnedToAFallingPlankItFallsAndTurnsWithThePlank) {
    JointsScene scene;
    scene.Joint<PinObject>("Pin", AT);
    Engine::SceneObject& plank = scene.Box("Plank", AT + Vec3(0, 0, 1.5f), {3.0f, 0.3f, 4.0f}, Body::Falling);
    auto* plankBody = plank.GetComponent<Engine::Rigidbody>();
    plankBody->SetMass(200.0f);  // heavy enough to drag the weightless saw down quickly
    SawBlade& saw = PlaceSaw(scene, AT);
    JointsScene::Setup();
    scene.Frames(1);
    scene.Unfreeze();
    plankBody->SetAngularVelocity({1.5f, 0.0f, 0.0f});
    scene.Seconds(1.0f);
    auto* body = saw.GetComponent<Engine::Rigidbody>();
    EXPECT_TRUE(saw.pinned());
    EXPECT_LT(body->position().y, AT.y - 2.0f) << "carried down by the plank";
    EXPECT_GT(std::fabs(plankBody->angularVelocity().x), 0.3f) << "the pair still turns";
    EXPECT_NEAR(body->angularVelocity().x, plankBody->angularVelocity().x, 0.05f) << "turns as the plank does, not at its own speed";
    EXPECT_LT(glm::degrees(glm::angle(glm::inverse(plankBody->rotation()) * body->rotation())), 1.0f) << "welded: no turn between them";
    EXPECT_TRUE(scene.errors.empty()) << scene.errors.front();
}

}  // namespace
}  // namespace Vantoro::Objects
