// The rider's smaller parts: random picks of the fly animation, physical limbs that let go, the
// shop's preview targets, the remote rider's ragdoll and the ghost's fade.
#include <gtest/gtest.h>

#include <set>

#include "bike/rider/configurable_joint_ik.h"
#include "bike/rider/ghost_transparency.h"
#include "bike/rider/ik.h"
#include "bike/rider/ik_positions.h"
#include "bike/rider/network_ragdoll.h"
#include "bike_fixture.h"
#include "core/events/event_names.h"
#include "engine/math/rotation.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace Vantoro::Gameplay::Rider::Testing {
namespace {

using Engine::Vec3;

// First checks the random pick by itself, then that a thrown rider really plays the chosen
// animation from the chosen point.
TEST(RiderPartsTest, EachEntryPicksAFlyAnimationAndAStartPoint) {
    BikeFixture stand;
    Engine::Animator& animator = *stand.controller().animatorIK;
    std::set<int> variants;
    // If both variants are equally likely and the picks independent, 20 tries miss one of them
    // about twice in a million runs.
    for (int i = 0; i < 20; ++i) {
        // Switching the animator off and on makes it enter its states afresh, and the frame after
        // that lets the new pick be made.
        animator.SetEnabled(false);
        animator.SetEnabled(true);
        stand.Frames();
        variants.insert(animator.GetInteger("flyVariant"));
    }
    EXPECT_EQ(variants, (std::set<int>{0, 1})) << "both fly animations come up";

    Core::EventManager::Trigger(Core::Events::RAGDOLL);
    // Upward speed keeps the body in the air while the animator moves to a fly state. Kinematic
    // parts are skipped because they do not move by velocity.
    for (auto& part : stand.ragdoll().ragdollObjects)
        if (part.rigidbody && !part.rigidbody->isKinematic()) part.rigidbody->SetVelocity(Vec3(0, 6, 2));
    stand.Frames(2);
    const std::string state = animator.CurrentStateName(0);
    ASSERT_TRUE(state == "FlyA" || state == "FlyB") << state;
    const float start = animator.GetFloat("flyStart");
    EXPECT_GE(start, 0.0f);
    EXPECT_LE(start, 1.0f);
    // Compared with at least rather than equal, since the animation may have advanced since it
    // entered the state.
    EXPECT_GE(animator.CurrentNormalizedTime(0), start) << "the fly animation starts where it was told";
}

TEST(RiderPartsTest, LimbButtonsStiffenTheirOwnLimbsAndAReleasedBoneStaysLimp) {
    BikeFixture stand;
    stand.Frames(2);
    Core::EventManager::Trigger(Core::Events::RAGDOLL);
    // Only the arms are asked to stiffen, so the legs in the same list show that the control does
    // not leak over to them.
    stand.state().armsControl = 1.0f;
    stand.Frames(2);
    std::vector<ConfigurableJointIK*> chains;
    stand.rider().sceneObject().GetComponentsInChildren(chains, true);
    // Guards the loop and the use of the first chain below.
    ASSERT_EQ(chains.size(), 4u);
    for (auto* chain : chains) {
        SCOPED_TRACE(chain->sceneObject().name());
        const float spring = chain->rootJoint->angularXDrive().positionSpring;
        if (chain->armOrLeg)
            EXPECT_GE(spring, 5.0f);
        else
            EXPECT_LE(spring, 1.0f);
    }
    ConfigurableJointIK& arm = *chains[0];
    arm.ReleaseBone(true);
    // Enabling a chain sets its joints up again, so this round trip checks that the release is
    // remembered and not undone.
    arm.SetEnabled(false);
    arm.SetEnabled(true);
    stand.Frames(2);
    EXPECT_TRUE(arm.releaseRoot);
    // armsControl is still 1 here, yet the released root has no spring.
    EXPECT_EQ(arm.rootJoint->angularXDrive().positionSpring, 0.0f);
    EXPECT_EQ(arm.rootJoint->angularMotion(Engine::ConfigurableJoint::X), Engine::ConfigurableJointMotion::Limited)
        << "enabled again, a released bone stays limited";
    // Only the root was released, so the middle joint stays free while the root is limited.
    EXPECT_EQ(arm.midJoint->angularMotion(Engine::ConfigurableJoint::X), Engine::ConfigurableJointMotion::Free);
}

TEST(RiderPartsTest, ThePreviewRiderPutsItsTargetsOnTheChosenBike) {
    Engine::Engine engine{Engine::EngineConfig{true}};
    auto* positions = engine.CreateObject("Preview").AddComponent<IKPositions>();
    Engine::SceneObject& hand = engine.CreateObject("Hand_L");
    // Starts far from every grip, so only a real move can satisfy the position check.
    hand.transform().SetPosition(Vec3(9, 9, 9));
    positions->Hand_L = &hand;
    for (int bike = 0; bike < 4; ++bike) {
        Engine::SceneObject& grip = engine.CreateObject("Grip" + std::to_string(bike));
        // The grip's z equals its index, so the position alone tells which bike was chosen:
        // SetPos(2) must end at z = 2.
        grip.transform().SetPosition(Vec3(0, 1, static_cast<float>(bike)));
        positions->Hand_L_Positions.emplace_back(&grip);
    }
    positions->SetPos(2);
    EXPECT_EQ(hand.transform().parent(), &positions->Hand_L_Positions[2]->transform());
    // The hand must land on the grip itself; keeping its world position when the parent changes
    // would leave it at (9, 9, 9).
    EXPECT_LT(glm::distance(hand.transform().position(), Vec3(0, 1, 2)), 1e-5f);
    positions->SetPos(4);  // no fifth bike
    // Still grip 2: an index past the end is ignored, not clamped to the last grip, 3.
    EXPECT_EQ(hand.transform().parent(), &positions->Hand_L_Positions[2]->transform());
}

TEST(RiderPartsTest, TheRemoteRiderThrowsAndRestoresItsBones) {
    Engine::Engine engine{Engine::EngineConfig{true}};
    engine.AddSubsystem(std::make_unique<Engine::PhysicsWorld>(engine));
    engine.SuspendLifecycle();  // fields first, as a template sets them
    Engine::SceneObject& bike = engine.CreateObject("GhostBike");
    Engine::SceneObject& remote = engine.CreateChild("Remote", bike.transform());
    Engine::SceneObject& character = engine.CreateChild("Character", remote.transform());
    Engine::SceneObject& bone = engine.CreateChild("Pelvis", character.transform());
    // Matches bit 10 of the ragdoll's layer mask below. A bone on another layer would not be taken
    // as part of the ragdoll.
    bone.SetLayer(10);
    bone.transform().SetLocalPosition(Vec3(0, 1, 0));
    auto* body = bone.AddComponent<Engine::Rigidbody>();
    auto* collider = bone.AddComponent<Engine::SphereCollider>();
    auto* limb = character.AddComponent<IK>();
    auto* ragdoll = remote.AddComponent<NetworkRagdoll>();
    ragdoll->ragdollLayerMask = 1u << 10;
    engine.ResumeLifecycle();
    // The ragdoll wakes here with its mask already set, finds its bones and puts them in the
    // riding state the next two checks describe.
    engine.ActivateTree(bike);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(collider->enabled());

    ragdoll->ToRagdoll(Vec3(0, 2, 5));
    EXPECT_FALSE(body->isKinematic());
    // The bone takes the full 5 m/s it is given, unlike the local rider, whose bones get half of
    // the speed before the hit.
    EXPECT_NEAR(body->velocity().z, 5.0f, 1e-5f);
    EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(limb->enabled());
    // The character moves up one level, from the remote rider to the bike, so it no longer follows
    // the remote's own transform.
    EXPECT_EQ(character.transform().parent(), &bike.transform());
    // A third of a second of free fall takes the bone away from its recorded place.
    for (int i = 0; i < 10; ++i) engine.Tick(1.0f / 30.0f);

    // Turned by hand, so the later check proves that the character's rotation is restored and did
    // not merely stay unchanged.
    character.transform().SetLocalRotation(Engine::AngleAxis(40.0f, Engine::VEC3_UP));
    ragdoll->FromRagdoll();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(limb->enabled());
    EXPECT_EQ(character.transform().parent(), &remote.transform());
    EXPECT_LT(Engine::Angle(character.transform().localRotation(), Engine::Quat(1, 0, 0, 0)), 1e-3f);
    EXPECT_LT(glm::distance(bone.transform().localPosition(), Vec3(0, 1, 0)), 1e-5f) << "the recorded pose";
}

TEST(RiderPartsTest, TheGhostFadesAsItNearsTheBike) {
    Engine::Engine engine{Engine::EngineConfig{true}};
    Engine::SceneObject& frame = engine.CreateObject("Frame");
    Engine::SceneObject& ghost = engine.CreateObject("Ghost");
    auto* renderer = ghost.AddComponent<Engine::MeshRenderer>();
    // The alpha of 0.8 is the ghost's full strength, and the expected values below are parts of
    // it.
    renderer->material().SetColor(Engine::Vec4(0.5f, 0.6f, 1.0f, 0.8f));
    auto* fade = ghost.AddComponent<GhostTransparency>();
    fade->ghostMaterial = renderer;
    fade->frame = &frame;
    struct Case {
        float distance;
        float alpha;
    };
    // The values fit a straight fade over 5 m: 2.5 / 5 * 0.8 = 0.4, and at 10 m the alpha stops at
    // 0.8. The order matters too: coming back from 0 works only if the fade starts from the
    // original alpha and not from the current one.
    for (const Case c : {Case{2.5f, 0.4f}, Case{0.0f, 0.0f}, Case{10.0f, 0.8f}}) {
        ghost.transform().SetPosition(Vec3(0, 0, c.distance));
        engine.Tick(1.0f / 30.0f);
        EXPECT_NEAR(renderer->material().color().a, c.alpha, 1e-5f) << "at " << c.distance << " m";
    }
}

}  // namespace
}  // namespace Vantoro::Gameplay::Rider::Testing
