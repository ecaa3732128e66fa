#pragma once
// A bike-like stand for the rider on flat ground: a frame body with a seat, grips and pegs, the shipped rider on
// it at "Frame/Character", an event bus, and a play-session state that turns "dead" on and off with
// the ragdoll's events as the play-session controller does.
#include <memory>
#include <string>
#include <vector>

#include "bike/rider/character_physic_controller.h"
#include "bike/rider/ragdoll.h"
#include "core/events/event_manager.h"
#include "core/events/event_subscriptions.h"
#include "core/state/play_session_state.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Rider::Testing {

class BikeFixture {
public:
    static constexpr float FRAME_TIME = 1.0f / 30.0f;
    // Where the stand puts the rider's seat on its frame.
    static constexpr float SEAT_Y = 0.55f;
    static constexpr float SEAT_Z = -0.25f;

    // `frameHeight`: the frame's centre above the ground (top at 0); `kinematicFrame` holds it still.
    explicit BikeFixture(float frameHeight = 1.0f, bool kinematicFrame = true);
    ~BikeFixture();

    Engine::Engine& engine() { return engine_; }
    Engine::PhysicsWorld& world() { return world_; }
    Engine::SceneObject& bike() { return *bike_; }
    Engine::Rigidbody& frame() { return *frame_; }
    Engine::Transform& rider() { return ragdoll_->transform(); }
    Ragdoll& ragdoll() { return *ragdoll_; }
    CharacterPhysicController& controller() { return *controller_; }
    Core::PlaySessionState& state() { return state_; }
    Engine::Transform& Bone(const std::string& pathBelowRider);
    Engine::Rigidbody& BoneBody(const std::string& pathBelowRider);

    void Frames(int n = 1);
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME_TIME + 0.5f)); }

    // What the bike's reset does after a crash: rider back under the frame, every part at the pose
    // it had when the stand was built, then out of ragdoll mode.
    void ResetBike();

    int toRagdollEvents = 0;
    int fromRagdollEvents = 0;

private:
    struct Pose {
        Engine::Ref<Engine::SceneObject> object;
        Engine::Vec3 position;
        Engine::Quat rotation;
    };
    void RecordPoses(Engine::Transform& t);

    Engine::Engine engine_;
    Engine::PhysicsWorld& world_;
    Core::PlaySessionState state_;
    Core::EventManager* bus_ = nullptr;
    std::unique_ptr<Core::EventSubscriptions> listening_;
    Engine::SceneObject* bike_ = nullptr;
    Engine::Rigidbody* frame_ = nullptr;
    Ragdoll* ragdoll_ = nullptr;
    CharacterPhysicController* controller_ = nullptr;
    std::vector<Pose> poses_;
};

}  // namespace Vantoro::Gameplay::Rider::Testing
