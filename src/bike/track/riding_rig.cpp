/*
 * Builds an engine with physics, an event bus and a play session, and lets a caller ride a spawned
 * bike through it step by step. `Drive` writes flags into the session, `Frames` ticks the engine,
 * and the accessors read the bike's state afterwards. The bus and the session are installed as
 * process-wide current instances, so components reach them without being handed the rig. Ragdoll
 * events come back over that bus and update the crash count and the dead flag. `Retry` relies on
 * the poses `SpawnBike` recorded.
 */
#include "bike/track/riding_rig.h"

#include <cmath>
#include <stdexcept>

#include "bike/bike_components.h"
#include "bike/bike_motor.h"
#include "bike/bike_parts.h"
#include "bike/rider/ragdoll.h"
#include "bike/rider/rider_components.h"
#include "bike/wheel.h"
#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "core/events/event_subscriptions.h"
#include "engine/animation/animator.h"
#include "engine/assets/template_library.h"
#include "engine/audio/audio_components.h"
#include "engine/math/math_functions.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/register_render_components.h"
#include "engine/assets/component_registry.h"
#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;

namespace {
// The component registry is global, while a rig may be built for each trial. The function-local
// static runs the lambda on the first call only, so later rigs reuse the same registrations.
void RegisterOnce() {
    static const bool registered = [] {
        ComponentRegistry& registry = ComponentRegistry::Global();
        RegisterPhysicsComponents(registry);
        RegisterRenderComponents(registry);
        RegisterAudioComponents(registry);
        registry.Register<Animator>("Animator");
        RegisterBikeComponents(registry);
        Rider::RegisterRiderComponents(registry);
        return true;
    }();
    (void)registered;
}
}  // namespace

// `engine_` is declared first in the class because `world_` and `track_` are both built from it;
// moving it below them would hand them an engine that does not exist yet.
RidingRig::RidingRig()
    : engine_(std::make_unique<Engine::Engine>(EngineConfig{true})),
      world_(&engine_->AddSubsystem(std::make_unique<PhysicsWorld>(*engine_))),
      track_(*engine_) {
    RegisterOnce();
    bus_ = engine_->CreateObject("EventManager").AddComponent<Core::EventManager>();
    Core::EventManager::SetInstance(bus_);
    Core::PlaySessionState::SetCurrent(&session_);
    crashEvents_ = std::make_unique<Core::EventSubscriptions>(this);
    crashEvents_->Listen(Core::Events::TO_RAGDOLL, [this] {
        // Counts events over the rig's whole life; `Retry` does not set it back to zero.
        ++crashes_;
        session_.dead = true;
    });
    crashEvents_->Listen(Core::Events::FROM_RAGDOLL, [this] { session_.dead = false; });
}

// The listeners capture `this`, so they go first, while the bus and the engine still exist. The
// session is a member and must not stay current after it dies. The bus is cleared only if it is
// still this rig's, which leaves one installed by a later rig in place.
RidingRig::~RidingRig() {
    crashEvents_.reset();
    Core::PlaySessionState::SetCurrent(nullptr);
    if (Core::EventManager::Instance() == bus_) Core::EventManager::SetInstance(nullptr);
}

SceneObject* RidingRig::SpawnBike(const std::string& templatePath, Vec3 position) {
    bike_ = TemplateLibrary::Global().Instantiate(*engine_, templatePath, position, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    spawnPoses_.clear();
    if (bike_) RecordPoses(bike_->transform());
    return bike_;
}

// Walks depth first, parent before children, and keeps local poses, so each entry only makes sense
// under the parent the part had at spawn.
void RidingRig::RecordPoses(Transform& part) {
    spawnPoses_.push_back({&part.sceneObject(), part.localPosition(), part.localRotation()});
    for (Transform* child : part.children()) RecordPoses(*child);
}

// The order matters: `ParentBack` comes before the poses because those are local to the spawn-time
// parents, and `FromRagdoll` follows once each part is in place. The dead flag is not touched
// here; the FROM_RAGDOLL listener clears it.
void RidingRig::Retry() {
    if (!bike_) return;
    Core::EventManager::Trigger(Core::Events::REBUILD_LEVEL);
    auto* parts = bike_->GetComponent<BikeParts>();
    Rider::Ragdoll* ragdoll = parts ? parts->ragdoll.get() : nullptr;
    if (ragdoll) ragdoll->ParentBack();
    for (const PartPose& pose : spawnPoses_)
        if (SceneObject* part = pose.part.get()) part->transform().SetLocalPose(pose.position, pose.rotation);
    if (ragdoll) ragdoll->FromRagdoll();
    // The game's unfreeze after a retry sets the bike, the rider's root and the head going again
    // from rest; the other bones stay kinematic until the next crash.
    std::vector<Rigidbody*> bodies;
    bike_->GetComponentsInChildren(bodies, true);
    for (Rigidbody* body : bodies) {
        // The layer number picks one bit of the mask: layer 3 tests 1 << 3 = 8. Without a ragdoll
        // no body counts as a bone, so all are set going.
        const bool bone = ragdoll && (ragdoll->ragdollLayerMask & (1u << body->sceneObject().layer())) != 0;
        if (bone && body != ragdoll->head.get()) continue;
        body->SetKinematic(false);
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
    }
}

void RidingRig::Frames(int count) {
    for (int i = 0; i < count; ++i) engine_->Tick(FRAME_TIME);
}

// The flags stay set over any number of frames until the next `Drive` or `Release`.
void RidingRig::Drive(int accel, int brake, int leanBack, int leanForward) {
    session_.AccelValue = accel;
    session_.BrakeValue = brake;
    session_.LeanBackValue = leanBack;
    session_.LeanForwardValue = leanForward;
}

SceneObject* RidingRig::bike() const { return bike_; }

BikeMotor& RidingRig::motor() const {
    auto* motor = bike_ ? bike_->GetComponent<BikeMotor>() : nullptr;
    if (!motor) throw std::runtime_error("the rig has no bike with a motor");
    return *motor;
}

// Throws instead of returning null, so a wrong path ends a trial at once with the path in the
// message.
Rigidbody& RidingRig::body(const char* path) const {
    Transform* t = bike_ ? bike_->transform().Find(path) : nullptr;
    auto* body = t ? t->sceneObject().GetComponent<Rigidbody>() : nullptr;
    if (!body) throw std::runtime_error(std::string("the bike has no body at ") + path);
    return *body;
}

Rigidbody& RidingRig::frame() const { return body("Frame"); }

Wheel& RidingRig::wheel(bool front) const {
    Transform* t = bike_ ? bike_->transform().Find(front ? "WheelFront" : "WheelBackPhysical") : nullptr;
    auto* w = t ? t->sceneObject().GetComponent<Wheel>() : nullptr;
    if (!w) throw std::runtime_error("the bike has no wheel there");
    return *w;
}

// A forward of (0, 0, 1) gives 0, (0, 1, 0) gives 90 and (0, 0, -1) gives 180. Past that the angle
// wraps, 200 degrees reading as -160, so a full turn has to be summed from frame to frame.
float RidingRig::pitch() const {
    const Vec3 forward = frame().rotation() * VEC3_FORWARD;
    return std::atan2(forward.y, forward.z) * RAD_TO_DEG;
}

}  // namespace Vantoro::Gameplay::Bike
