#pragma once
// A headless game world for riding: the engine with physics and the event bus, a play session
// whose drive flags the caller sets, and a bike from its template. Frames run at the game's fixed
// 1/30 s, as headless runs do.
#include <memory>
#include <string>
#include <vector>

#include "bike/track/test_track.h"
#include "core/state/play_session_state.h"
#include "engine/math/math_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {
class Engine;
class PhysicsWorld;
class Transform;
}  // namespace Vantoro::Engine

namespace Vantoro::Core {
class EventManager;
class EventSubscriptions;
}  // namespace Vantoro::Core

namespace Vantoro::Gameplay::Bike {

class BikeMotor;
class Wheel;

class RidingRig {
public:
    static constexpr float FRAME_TIME = 1.0f / 30.0f;

    RidingRig();
    ~RidingRig();
    RidingRig(const RidingRig&) = delete;
    RidingRig& operator=(const RidingRig&) = delete;

    Engine::Engine& engine() { return *engine_; }
    Engine::PhysicsWorld& world() { return *world_; }
    Core::PlaySessionState& session() { return session_; }
    TestTrack& track() { return track_; }

    // The bike template at `position` (its root sits on the ground there); null when it is missing.
    Engine::SceneObject* SpawnBike(const std::string& templatePath, Engine::Vec3 position = Engine::Vec3(0.0f));

    void Frames(int count = 1);
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME_TIME + 0.5f)); }
    void Drive(int accel, int brake, int leanBack, int leanForward);
    void Release() { Drive(0, 0, 0, 0); }

    Engine::SceneObject* bike() const;
    BikeMotor& motor() const;
    Engine::Rigidbody& frame() const;
    Engine::Rigidbody& body(const char* path) const;
    Wheel& wheel(bool front) const;
    // The frame's pitch in degrees, positive nose up, in (-180, 180].
    float pitch() const;
    // How often the rider has gone down. A crash marks the session dead, as the game's controller
    // does, until `Retry` puts the rider back.
    int crashes() const { return crashes_; }
    bool crashed() const { return session_.dead; }
    // What a retry does to the bike in the game: the level rebuild's resets, the rider back on the
    // frame, every part at the pose it was spawned with and at rest.
    void Retry();

private:
    std::unique_ptr<Engine::Engine> engine_;
    Engine::PhysicsWorld* world_ = nullptr;
    Core::EventManager* bus_ = nullptr;
    Core::PlaySessionState session_;
    TestTrack track_;
    Engine::SceneObject* bike_ = nullptr;
    struct PartPose {
        Engine::Ref<Engine::SceneObject> part;
        Engine::Vec3 position;
        Engine::Quat rotation;
    };
    void RecordPoses(Engine::Transform& part);
    std::vector<PartPose> spawnPoses_;
    std::unique_ptr<Core::EventSubscriptions> crashEvents_;
    int crashes_ = 0;
};

}  // namespace Vantoro::Gameplay::Bike
