// Crash rules and ragdoll switching of the shipped rider on a bike-like stand.
#include <gtest/gtest.h>

#include <cmath>

#include "bike/rider/configurable_joint_ik.h"
#include "bike/rider/ik.h"
#include "bike/rider/rider_camera.h"
#include "bike_fixture.h"
#include "core/events/event_names.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/sphere_collider.h"
#include "engine/prefs/prefs.h"
#include "frontend/sound/sound_catalogue.h"
#include "frontend/sound/sound_manager.h"

namespace Vantoro::Gameplay::Rider::Testing {
namespace {

using Engine::Vec3;

// Remembers the strongest impulse its object took.
class ImpulseLog : public Engine::Component {
public:
    // Only ever grows, so a brief hard hit is still on record when the test reads it many frames
    // after the contact ended.
    float strongest = 0.0f;
    bool touched = false;
    // Both callbacks feed the same record, because the peak impulse of a contact may come in a
    // later physics step than the first touch.
    void OnCollisionEnter(const Engine::Collision& c) override { Note(c); }
    void OnCollisionStay(const Engine::Collision& c) override { Note(c); }

private:
    void Note(const Engine::Collision& c) {
        touched = true;
        strongest = std::max(strongest, glm::length(c.impulse()));
    }
};

// The scene's sound manager with the rider's three death sounds, on the silent backend.
class DeathSounds {
public:
    // Needs a finished stand: it adds the audio subsystem to the stand's engine, creates the
    // manager there and listens from the rider.
    explicit DeathSounds(BikeFixture& stand) {
        // The manager keeps the player's volumes in the store for as long as it lives.
        static Engine::Prefs prefs;
        // A stand declared before this helper is destroyed after it, and the manager lives in that
        // stand's engine. A store held as a member would be gone first, hence the static one.
        Engine::Prefs::SetInstance(&prefs);
        stand.engine().AddSubsystem(std::make_unique<Engine::AudioSystem>(std::make_unique<Engine::NullAudioBackend>()));
        Frontend::SoundCatalogue catalogue;
        catalogue.masterMixer = Engine::AudioMixer::Create("Master");
        catalogue.sfxGroup = catalogue.masterMixer->AddGroup("Sfx", "Master");
        catalogue.musicGroup = catalogue.masterMixer->AddGroup("Music", "Master");
        catalogue.mixers = {catalogue.masterMixer};
        // 8000 mono samples at a rate of 8000 make one second of sound, longer than the half
        // second (15 frames) that the hit test runs between throwing the ball and reading the
        // volume.
        for (const char* name : {"Death1", "Death2", "Death3"})
            catalogue.effects.push_back(Engine::AudioClip::FromFloat(name, 8000, 1, std::vector<float>(8000, 0.1f)));
        manager_ = stand.engine().CreateObject("SoundManager").AddComponent<Frontend::SoundManager>();
        manager_->Configure(catalogue, -1);
        manager_->listenerTransform = &stand.rider().sceneObject();
    }
    // The volume of the death sound playing now; 0 when none plays.
    float PlayingVolume() const {
        // Takes the loudest playing source over the pools, skipping empty slots, so the caller
        // need not know which of the three death sounds was picked.
        float volume = 0.0f;
        for (auto& pool : manager_->pooledAudioSources)
            for (auto& source : pool.aSources)
                if (source && source->isPlaying()) volume = std::max(volume, source->volume());
        return volume;
    }

private:
    Frontend::SoundManager* manager_ = nullptr;
};

// Every bone of the ragdoll at one velocity, as if the whole body were thrown.
void Throw(BikeFixture& stand, Vec3 velocity) {
    // The list may hold parts without a body and parts on other layers; the pelvis's layer picks
    // out the bones. Call it after the crash, since the living rider's bones are kinematic and
    // driven by their pose.
    for (auto& part : stand.ragdoll().ragdollObjects)
        if (part.rigidbody && part.object->layer() == stand.BoneBody("Armature/Pelvis").sceneObject().layer())
            part.rigidbody->SetVelocity(velocity);
}

Vec3 ColliderCentre(BikeFixture& stand) { return stand.ragdoll().characterCollider->transform().position(); }

// Drops a ball of `mass` straight down onto the rider at `speed`.
void ThrowBall(BikeFixture& stand, float mass, float speed) {
    Engine::SceneObject& ball = stand.engine().CreateObject("Ball");
    // The ball's underside starts 0.65 m above the collider's position. Even at 1.5 m/s and
    // without help from gravity it covers 0.75 m in 15 frames, so the slowest case also lands
    // within the test's wait.
    ball.transform().SetPosition(ColliderCentre(stand) + Vec3(0, 0.75f, 0.1f));
    ball.AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
    auto* body = ball.AddComponent<Engine::Rigidbody>();
    body->SetMass(mass);
    body->SetVelocity(Vec3(0, -speed, 0));
}

TEST(RagdollTest, OnlyHardHitsCrashAndHarderOnesSoundLouder) {
    struct Case {
        const char* name;
        float mass;
        float speed;
        bool crashes;
        bool rawImpulseAboveThreshold;
    };
    // The second and third cases bring the same momentum, 0.5 * 14 = 7 and 1.0 * 7 = 7, and both
    // exceed the raw threshold. Only the heavier ball crashes the rider, which shows that the rule
    // weighs the impulse by the other body's mass.
    const Case cases[] = {
        {"a soft landing on the rider", 1.0f, 1.5f, false, false},
        {"a light body counts only its mass fraction", 0.5f, 14.0f, false, true},
        {"a hard hit", 1.0f, 7.0f, true, true},
        {"a harder hit", 1.0f, 14.0f, true, true},
    };
    // Carried across cases, so the crashing rows must stay in order of rising speed. Starting at
    // 0, it also requires the first crash to be audible.
    float lastVolume = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BikeFixture stand;
        DeathSounds sounds(stand);
        // A random factor on the volume could hide or reverse the difference between two hits.
        stand.ragdoll().sound.randomizeVolume = false;
        // What the rider's collider takes, before the mass fraction.
        auto& hit = *stand.ragdoll().characterCollider->sceneObject().AddComponent<ImpulseLog>();
        // Lets the rider settle on its joint before the ball is placed from the collider's current
        // position.
        stand.Frames(3);
        ThrowBall(stand, c.mass, c.speed);
        stand.Frames(15);
        // Without this check a ball that missed would pass the cases that expect no crash.
        ASSERT_TRUE(hit.touched);
        EXPECT_EQ(hit.strongest > stand.ragdoll().force, c.rawImpulseAboveThreshold) << "impulse " << hit.strongest;
        EXPECT_EQ(stand.ragdoll().ragdoll, c.crashes);
        // The ball may go on touching the rider for several frames, and still exactly one event
        // may come out.
        EXPECT_EQ(stand.toRagdollEvents, c.crashes ? 1 : 0);
        if (!c.crashes) continue;
        const float volume = sounds.PlayingVolume();
        EXPECT_GT(volume, lastVolume) << "the crash sound grows with the hit";
        lastVolume = volume;
    }
}

// Pushes its kinematic body along `velocity` until it first touches something, then holds.
class Pusher : public Engine::Component {
public:
    Vec3 velocity{0.0f};
    bool touched = false;
    float heldSeconds = 0.0f;
    // Moving through MovePosition at the fixed step lets physics see the wall sweep towards the
    // rider. The step size is the same one heldSeconds adds up, so hold time is measured in
    // simulated time, not in frames.
    void FixedUpdate() override {
        auto* body = GetComponent<Engine::Rigidbody>();
        if (touched)
            heldSeconds += engine().time().fixedDeltaTime();
        else
            body->MovePosition(body->position() + velocity * engine().time().fixedDeltaTime());
    }
    // The first touch stops the wall for good. From then on heldSeconds grows each step without
    // checking that the contact lasts.
    void OnCollisionEnter(const Engine::Collision&) override { touched = true; }
};

// Crashes the rider by the length of a contact rather than by its strength: a slow wall comes up,
// stops at first touch and stays pressed against the collider.
TEST(RagdollTest, PinnedForMoreThanASecondCrashesAtLowImpulse) {
    BikeFixture stand;
    DeathSounds sounds(stand);
    stand.ragdoll().sound.randomizeVolume = false;
    stand.Frames(3);
    Engine::SceneObject& wall = stand.engine().CreateObject("Wall");
    wall.transform().SetPosition(ColliderCentre(stand) + Vec3(0, 0, 0.8f));
    wall.AddComponent<Engine::BoxCollider>()->SetSize(Vec3(1.0f, 1.0f, 0.2f));
    // Kinematic, so the rider cannot push the wall back and loosen the contact while the time is
    // counted.
    wall.AddComponent<Engine::Rigidbody>()->SetKinematic(true);
    auto* pusher = wall.AddComponent<Pusher>();
    // Sits on the wall and records the same contact from the wall's side.
    auto* log = wall.AddComponent<ImpulseLog>();
    pusher->velocity = Vec3(0, 0, -0.3f);
    // The near face starts 0.7 m from the collider's position (0.8 less half of 0.2). At 0.3 m/s,
    // 120 frames give 1.2 m of travel, enough to arrive; the limit turns a miss into a failed
    // assertion instead of an endless loop.
    for (int i = 0; i < 120 && !pusher->touched; ++i) stand.Frames();
    ASSERT_TRUE(pusher->touched);
    while (pusher->heldSeconds < 0.8f) stand.Frames();
    // The checks at 0.8 s and 1.2 s leave 0.2 s on either side of the one-second limit, several
    // frames of 1/30 s, so the exact step of the first touch does not matter.
    EXPECT_FALSE(stand.ragdoll().ragdoll) << "under a second of contact";
    while (pusher->heldSeconds < 1.2f) stand.Frames();
    EXPECT_TRUE(stand.ragdoll().ragdoll);
    EXPECT_LT(log->strongest, stand.ragdoll().force) << "no single hit was hard enough";
    // The expected volume comes from the sound's two limits alone and not from the logged impulse,
    // since no single hit caused this crash.
    EXPECT_NEAR(sounds.PlayingVolume(), stand.ragdoll().sound.hitMin / stand.ragdoll().sound.hitMax, 1e-4f);
}

TEST(RagdollTest, AHazardCrashesOnceAndTheBonesTakeTheRidersSpeed) {
    BikeFixture stand(1.0f, false);
    stand.Frames(3);
    // No frame runs between this line and the trigger, so the ragdoll cannot replace the value
    // with a speed it measured itself.
    stand.ragdoll().velocityBeforeHit = Vec3(0, 0, 8);  // as if riding at 8 m/s
    stand.rider().sceneObject().GetComponent<Engine::Rigidbody>()->SetVelocity(Vec3(0, 0, 8));
    // The event is handled inside the call, which is why the checks below need no frame in
    // between.
    Core::EventManager::Trigger(Core::Events::RAGDOLL);
    Engine::Rigidbody& pelvis = stand.BoneBody("Armature/Pelvis");
    EXPECT_FALSE(pelvis.isKinematic());
    // 8 m/s before the hit gives 4 m/s on the bone.
    EXPECT_NEAR(pelvis.velocity().z, 4.0f, 1e-3f) << "half the speed before the hit";
    EXPECT_EQ(&stand.rider().parent()->sceneObject(), &stand.bike()) << "the rider leaves the frame";
    // With the joint still connected, the frame would go on pulling at the rider after the crash.
    EXPECT_EQ(stand.ragdoll().characterPelvisJoint->connectedBody(), nullptr);
    // The rider's own body and collider step aside so that they do not work against the bones,
    // which now carry the motion.
    EXPECT_TRUE(stand.ragdoll().characterRigidbody->isKinematic());
    EXPECT_FALSE(stand.ragdoll().characterCollider->enabled());
    std::vector<IK*> iks;
    std::vector<ConfigurableJointIK*> physical;
    stand.rider().sceneObject().GetComponentsInChildren(iks, true);
    stand.rider().sceneObject().GetComponentsInChildren(physical, true);
    // The two kinds of limb control swap over: the ones that pose the living rider go off and the
    // ones that drive joints come on. Both on at once would fight over the same bones.
    for (auto* ik : iks) EXPECT_FALSE(ik->enabled());
    for (auto* chain : physical) EXPECT_TRUE(chain->enabled());

    // 3 differs from the 4 m/s of the first throw, so a repeated throw would show up in the last
    // check.
    pelvis.SetVelocity(Vec3(0, 0, 3));
    Core::EventManager::Trigger(Core::Events::RAGDOLL);
    // Tries the direct call as well as the event, because both ways in must ignore a rider that
    // has already crashed.
    stand.ragdoll().ToRagdoll();
    EXPECT_EQ(stand.toRagdollEvents, 1) << "a second trigger raises nothing";
    EXPECT_NEAR(pelvis.velocity().z, 3.0f, 1e-4f) << "and leaves the bones alone";
}

TEST(RagdollTest, FreezeAndResumeKeepTheRagdollsMotion) {
    BikeFixture stand;
    stand.Frames(3);
    Core::EventManager::Trigger(Core::Events::RAGDOLL);
    stand.Frames(5);
    Engine::Rigidbody& pelvis = stand.BoneBody("Armature/Pelvis");
    Engine::Rigidbody& shin = stand.BoneBody("Armature/Pelvis/Thigh_L/Shin_L");
    // Copies taken before the freeze. A kinematic body does not keep its motion by itself, so the
    // ragdoll has to store it and hand it back.
    const Vec3 velocity = pelvis.velocity(), spin = shin.angularVelocity();
    const Vec3 position = pelvis.position();
    ASSERT_GT(glm::length(velocity), 0.5f) << "falling";
    // The same event freezes and resumes; the state it finds decides which.
    Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
    EXPECT_TRUE(pelvis.isKinematic());
    EXPECT_TRUE(shin.isKinematic());
    stand.Frames(10);
    EXPECT_LT(glm::distance(pelvis.position(), position), 1e-5f) << "paused bones stay put";
    Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
    EXPECT_FALSE(pelvis.isKinematic());
    // Compared straight after the resume: a single frame of falling would add about 0.3 m/s, far
    // beyond the tolerance.
    EXPECT_LT(glm::distance(pelvis.velocity(), velocity), 1e-4f);
    EXPECT_LT(glm::distance(shin.angularVelocity(), spin), 1e-4f);
    stand.Frames(2);
    EXPECT_LT(pelvis.position().y, position.y) << "and fall on";
}

// While the rider is alive the head is the one bone left to physics, so it is the only one a
// freeze has to change. The resume must not free every bone, or the living rider's pose would come
// apart.
TEST(RagdollTest, AliveAFreezeTogglesOnlyTheHead) {
    BikeFixture stand;
    stand.Frames(2);
    Engine::Rigidbody& head = stand.BoneBody("Armature/Pelvis/Spine/Head");
    Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
    EXPECT_TRUE(head.isKinematic());
    EXPECT_TRUE(stand.BoneBody("Armature/Pelvis").isKinematic());
    Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
    EXPECT_FALSE(head.isKinematic());
    EXPECT_TRUE(stand.BoneBody("Armature/Pelvis").isKinematic()) << "the other bones stay kinematic";
}

TEST(RagdollTest, TheLevelResetPutsTheRiderBackOnTheBike) {
    BikeFixture stand;
    stand.Frames(3);
    Core::EventManager::Trigger(Core::Events::RAGDOLL);
    // Gives the bones time to fall away from their pose, so the reset has something to restore.
    stand.Frames(20);
    stand.ResetBike();
    // ResetBike has already left ragdoll mode. This second call must raise nothing, so the count
    // below stays at one.
    stand.ragdoll().FromRagdoll();
    EXPECT_EQ(stand.fromRagdollEvents, 1);
    EXPECT_FALSE(stand.ragdoll().ragdoll);
    EXPECT_EQ(stand.rider().parent(), &stand.frame().transform());
    EXPECT_EQ(stand.ragdoll().characterPelvisJoint->connectedBody(), &stand.frame());
    EXPECT_TRUE(stand.BoneBody("Armature/Pelvis").isKinematic());
    EXPECT_TRUE(stand.ragdoll().characterCollider->enabled());
    // The limbs are solved frame by frame, so the hands need a few frames to return to their
    // targets.
    stand.Frames(5);
    const Engine::Transform& hand = stand.Bone("Armature/Pelvis/Spine/UpperArm_L/LowerArm_L/Hand_L");
    EXPECT_LT(glm::distance(hand.position(), stand.frame().transform().Find("RiderHand_L")->position()), 0.01f)
        << "the hands are back on the bar";
}

class FollowCamera : public RiderCamera {
public:
    bool following = true;
    std::vector<std::string> targets;
    bool IsFollowing() const override { return following; }
    void ChangeTarget(Engine::Transform* target, Engine::Rigidbody*) override {
        // Keeps names in call order, so one comparison checks the targets, their order and that no
        // extra call was made.
        targets.push_back(target ? target->sceneObject().name() : "");
    }
};

TEST(RagdollTest, TheCameraFollowsThePelvisAndComesBack) {
    for (bool following : {true, false}) {
        SCOPED_TRACE(following);
        FollowCamera camera;
        camera.following = following;
        // Set before the stand exists and cleared before the camera goes out of scope, since the
        // current camera is kept as a plain pointer to this local object.
        RiderCamera::SetCurrent(&camera);
        BikeFixture stand;
        stand.Frames(2);
        Core::EventManager::Trigger(Core::Events::RAGDOLL);
        stand.Frames(2);
        stand.ResetBike();
        RiderCamera::SetCurrent(nullptr);
        // A camera that is not following must be left alone both at the crash and at the reset, so
        // its list stays empty.
        const std::vector<std::string> expected =
            following ? std::vector<std::string>{"Pelvis", "CamTarget"} : std::vector<std::string>{};
        EXPECT_EQ(camera.targets, expected);
    }
}

TEST(RagdollTest, ObstacleAheadWhenFlyingAtAWallAndClearedAtRest) {
    // A low frame leaves the rider a short drop, which helps it come to rest within the wait at
    // the end.
    BikeFixture stand(0.2f);
    stand.Frames(3);
    Engine::Animator& animator = *stand.controller().animatorIK;
    Core::EventManager::Trigger(Core::Events::RAGDOLL);
    Engine::Rigidbody& pelvis = stand.BoneBody("Armature/Pelvis");

    Throw(stand, Vec3(0, 0, -4));  // backwards into open air
    stand.Frames();
    EXPECT_TRUE(animator.GetBool("isMoving"));
    EXPECT_FALSE(animator.GetBool("ObstacleAhead"));

    Engine::SceneObject& wall = stand.engine().CreateObject("Wall");
    // The wall is 0.2 m thick, so its near face is 1.0 m ahead of the pelvis. At 4 m/s a frame
    // covers about 0.13 m, and the body has not reached it when the flags are read.
    wall.transform().SetPosition(pelvis.position() + Vec3(0, 0, 1.1f));
    wall.AddComponent<Engine::BoxCollider>()->SetSize(Vec3(2.0f, 3.0f, 0.2f));
    // Replaces the backward velocity outright, so the rider flies at the wall from this frame on.
    Throw(stand, Vec3(0, 0, 4));
    stand.Frames();
    EXPECT_TRUE(animator.GetBool("ObstacleAhead"));
    // The flag is set in one frame, and the animator gets another to act on it and change state.
    stand.Frames();
    EXPECT_EQ(animator.CurrentStateName(0), "Guard") << "the arms come up";

    // With the wall gone, nothing stands in front of the body while it slows down.
    stand.engine().Destroy(wall);
    stand.Seconds(4.0f);
    // Guards the two checks below: a body still sliding would make them fail for the wrong reason.
    ASSERT_LE(glm::length(pelvis.velocity()), 1.0f) << "lying still";
    EXPECT_FALSE(animator.GetBool("isMoving"));
    EXPECT_FALSE(animator.GetBool("ObstacleAhead"));
}

}  // namespace
}  // namespace Vantoro::Gameplay::Rider::Testing
