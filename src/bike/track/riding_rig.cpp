#include "bike/track/riding_rig.h"

#include <cmath>
#include <stdexcept>

#include "bike/bike_components.h"
#include "bike/bike_motor.h"
#include "bike/rider/rider_components.h"
#include "bike/wheel.h"
#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "core/events/event_subscriptions.h"
#include "engine/animation/animator.h"
#include "engine/assets/template_library.h"
#include "engine/audio/audio_components.h"
#include "engine/math/math_functions.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/register_render_components.h"
#include "engine/assets/component_registry.h"
#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;

namespace {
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

RidingRig::RidingRig()
    : engine_(std::make_unique<Engine::Engine>(EngineConfig{true})),
      world_(&engine_->AddSubsystem(std::make_unique<PhysicsWorld>(*engine_))),
      track_(*engine_) {
    RegisterOnce();
    bus_ = engine_->CreateObject("EventManager").AddComponent<Core::EventManager>();
    Core::EventManager::SetInstance(bus_);
    Core::PlaySessionState::SetCurrent(&session_);
    crashEvents_ = std::make_unique<Core::EventSubscriptions>(this);
    crashEvents_->Listen(Core::Events::TO_RAGDOLL, [this] { ++crashes_; });
}

RidingRig::~RidingRig() {
    crashEvents_.reset();
    Core::PlaySessionState::SetCurrent(nullptr);
    if (Core::EventManager::Instance() == bus_) Core::EventManager::SetInstance(nullptr);
}

SceneObject* RidingRig::SpawnBike(const std::string& templatePath, Vec3 position) {
    bike_ = TemplateLibrary::Global().Instantiate(*engine_, templatePath, position, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    return bike_;
}

void RidingRig::Frames(int count) {
    for (int i = 0; i < count; ++i) engine_->Tick(FRAME_TIME);
}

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

void RidingRig::KeepRiderOn() {
    Transform* t = bike_ ? bike_->transform().Find("Frame/Character/CharacterCollider") : nullptr;
    auto* capsule = t ? t->sceneObject().GetComponent<Collider>() : nullptr;
    if (!capsule) throw std::runtime_error("the bike has no rider");
    capsule->SetEnabled(false);
}

float RidingRig::pitch() const {
    const Vec3 forward = frame().rotation() * VEC3_FORWARD;
    return std::atan2(forward.y, forward.z) * RAD_TO_DEG;
}

}  // namespace Vantoro::Gameplay::Bike
