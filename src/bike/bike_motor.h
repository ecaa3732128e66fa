#pragma once
// Turns the play session's four drive flags into forces and torques on the bike's bodies once per
// physics step, and poses the rider's pelvis once per frame. The motor sits on the bike's root and
// finds the parts by their fixed names (see docs/bike.md). Boost, smoke, skid and engine sound are
// driven from here too; their rules live in BikeBoost and MotorFeedback.
#include <vector>

#include "bike/response_curve.h"
#include "bike/rider/rider_motor.h"
#include "core/events/event_subscriptions.h"
#include "engine/math/math_types.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class AudioSource;
class ConfigurableJoint;
class MeshCollider;
class ParticleSystem;
class Rigidbody;
class SkidMarks;
class SphereCollider;
}  // namespace Vantoro::Engine

namespace Vantoro::Gameplay::Bike {

class EngineSound;
class Wheel;
struct LeanTuning;

class BikeMotor : public Engine::Component, public Rider::RiderMotor {
public:
    BikeMotor();
    float riderTorque() const override { return torque; }
    std::string_view TypeName() const override { return "BikeMotor"; }
    static void DeclareFields(Engine::FieldList<BikeMotor>& f);

    bool bicycle = false;
    Engine::Ref<Engine::SceneObject> chainWheel;
    Engine::Ref<Engine::SceneObject> pedals[2];
    float bicycleAcceleration = 0.0f;
    float jiggleAngle = 10.0f;
    float jiggleDistance = 0.2f;
    Engine::Ref<Wheel> wheelFrontInfo, wheelBackInfo;
    Engine::Ref<Engine::Rigidbody> bikeFrame, frontWheel, rearWheel, frontFork, rearFork;
    Engine::Ref<Engine::SphereCollider> frontWheelCollider, rearWheelCollider;
    Engine::Ref<Engine::MeshCollider> frontWheelMeshCollider, rearWheelMeshCollider;
    Engine::Ref<Engine::Rigidbody> character;
    Engine::Ref<Engine::ConfigurableJoint> characterJoint;
    Engine::Ref<Engine::SceneObject> pelvis;
    float maxTorque = 50.0f;
    float minTorque = 8.0f;
    float oppositeTorqueFactor = 1.0f;
    float torqueFactor = 0.2f;
    ResponseCurve torqueCurve = ResponseCurve({{0.0f, 0.0f}, {1.0f, 1.0f}});
    float torque = 0.0f;
    float force = 30.0f;
    float maxAngularVelocity = 30.0f;
    float maxSpeed = 30.0f;
    float generalSpeedLimit = 50.0f;
    float boostKoef = 1.0f;
    float boostPower = 70.0f;
    float boostTime = 3.0f;
    float maxBoostLevel = 1.0f;
    float boostLevel = 0.0f;
    bool isBoostActive = false;
    float totalBoostTime = 0.0f;
    Engine::Ref<Engine::ParticleSystem> boostParticles;
    Engine::RoutineId boostRoutine{};
    float speedCheck = 0.0f;
    float currentSpeed = 0.0f;
    float absSpeed = 0.0f;
    bool showSkidmarks = false;
    bool isBreaking = false;
    bool isOppositeAccell = false;
    float lean = 0.0f;
    float maxLeanFront = 30.0f;
    float maxLeanBack = 30.0f;
    float maxLeanAir = 30.0f;
    float maxLeanAutoStop = 1.0f;
    Engine::Ref<Engine::ParticleSystem> smokeParticles;
    float smokeEmission = 0.0f;
    float smokeSize = 0.0f;
    float pelvisHighLean = 70.0f;
    float pelvisMidLean = 50.0f;
    float leanPositionFactor = 0.1f;
    ResponseCurve frictionCurve = ResponseCurve::LinearDown();
    float rearWheelStartFriction = 0.0f;
    float frontWheelRadius = 0.0f;
    float rearWheelRadius = 0.0f;
    float acceleration = 0.0f;
    Engine::Ref<EngineSound> engineSound;
    float soundTroque = 0.0f;
    float oppositeLeanKoef = 2.0f;
    float stopLeanKoef = 0.5f;
    float minAngSpeed = 1.0f;
    float maxLeanVelocity = 90.0f;
    float maxLeanVelocityStopKoef = 0.05f;
    float skidVolume = -1.0f;
    float fullMass = 1.0f;

    // This step's drive input: 1 throttle, -1/3 brake or reverse, 0 none (sets speedCheck,
    // isBreaking and isOppositeAccell as it decides).
    float AccelValue();
    // +1 leaning back, -1 leaning forward, 0 neither.
    float LeanValue() const;

    void EnableBoost();
    void DisableBoost();
    void InstantBoost(float timeKoef, float forceKoef);

    void Reset();
    void Retry() { boostLevel = 0.0f; }
    void Freeze();
    void Dead();
    void UnDead();

    // The six bodies whose masses make up the bike's weight in the lean torques.
    std::vector<Engine::Rigidbody*> Bodies() const;
    float ComputeFullMass() const;
    LeanTuning leanTuning() const;
    bool ready() const { return ready_; }

    // The loops and marks the feedback drives (found or made at start).
    Engine::Ref<Engine::AudioSource> skidSound;
    Engine::Ref<Engine::AudioSource> boostSound;
    Engine::Ref<Engine::SkidMarks> skidMarks;
    // Boost routines running side by side (one per pad hit); all of them stop together.
    std::vector<Engine::RoutineId> boostRoutines;
    void StopBoostRoutines();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void FindParts();
    void ApplyGeneralSpeedLimit();
    void UpdateTorque(bool previousOpposite);
    void Drive(float leanInput);
    void Brake(float leanInput);
    void Lean(float leanInput);
    void Control();
    void StartBoostRoutine();

    Core::EventSubscriptions events_;
    bool ready_ = false;
    Engine::Quat pelvisBase_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Vantoro::Gameplay::Bike
