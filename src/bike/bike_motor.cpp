/*
 * Drives the bike: rider input from PlaySessionState becomes wheel torque, ground push, braking
 * and lean forces. Start finds the parts by path and sets ready_, without which the per-frame and
 * physics work is skipped. FixedUpdate measures speed, reads the input, then updates torque,
 * drives and leans, in that order, since each step uses what the one before stored. Update handles
 * sound, smoke and the rider's pose, and picks the lean strength the next physics step uses.
 * Events reset, freeze, crash or boost the bike, with boosts running as BikeBoost routines that
 * share the motor's counters.
 */
#include "bike/bike_motor.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "bike/bike_boost.h"
#include "bike/engine_sound.h"
#include "bike/lean_forces.h"
#include "bike/motor_feedback.h"
#include "bike/torque_curve.h"
#include "bike/wheel.h"
#include "core/events/event_names.h"
#include "core/state/play_session_state.h"
#include "engine/math/math_functions.h"
#include "engine/math/rotation.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/skid_marks.h"
#include "engine/scene/engine.h"
#include "frontend/sound/sound_manager.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;
using Core::PlaySessionState;

namespace {
// The rider skeleton's pelvis bone points along its own x; this turns it upright in the bike.
const Vec3 PELVIS_BASE_EULER{90.0f, 90.0f, 0.0f};
// Negative, so the brake also works as a reverse drive at a third of full throttle.
constexpr float BRAKE_INPUT = -1.0f / 3.0f;
// Forward speed above which the brake input locks the wheels; at or below it the same input drives
// backwards, unless the bike is on its front wheel alone.
constexpr float BRAKE_LOCK_SPEED = 3.0f;
constexpr float CRASH_WHEEL_RADIUS = 0.1f;

Frontend::PositionalSfx LoopUnder(Transform& parent, float volume) {
    Frontend::PositionalSfx sfx;
    sfx.parent = &parent;
    sfx.local = true;
    sfx.volume = volume;
    sfx.loop = true;
    return sfx;
}

// Gives null both when the path doesn't exist and when the object there lacks the component, so
// callers need a single check.
template <typename T>
T* ComponentAt(Transform& root, const char* path) {
    Transform* t = root.Find(path);
    return t ? t->sceneObject().GetComponent<T>() : nullptr;
}
}  // namespace

BikeMotor::BikeMotor() : events_(this) {}

void BikeMotor::DeclareFields(FieldList<BikeMotor>& f) {
    f.Field("bicycle", &BikeMotor::bicycle, "A pedal bike: chain wheel, pedals and sway");
    f.Field("bicycleAcceleration", &BikeMotor::bicycleAcceleration, "Pedalling intensity");
    f.Field("jiggleAngle", &BikeMotor::jiggleAngle, "Pedalling sway roll, degrees");
    f.Field("jiggleDistance", &BikeMotor::jiggleDistance, "Pedalling sway sideways, metres");
    f.Field("maxTorque", &BikeMotor::maxTorque, "Drive torque at standstill");
    f.Field("minTorque", &BikeMotor::minTorque, "Drive torque at the speed limit");
    f.Field("oppositeTorqueFactor", &BikeMotor::oppositeTorqueFactor, "Torque factor against the wheel's spin");
    f.Field("torqueFactor", &BikeMotor::torqueFactor, "Tuning value the drive does not read");
    f.Custom("torqueCurve", ResponseCurve::FORM, "Tuning curve the drive does not read",
             [](BikeMotor& m, const nlohmann::json& v) { return ResponseCurve::Parse(v, m.torqueCurve); });
    f.Field("force", &BikeMotor::force, "Upper bound of the push along the ground");
    f.Field("maxAngularVelocity", &BikeMotor::maxAngularVelocity, "Spin cap of frame and wheels, rad/s");
    f.Field("maxSpeed", &BikeMotor::maxSpeed, "Speed up to which the motor drives");
    f.Field("generalSpeedLimit", &BikeMotor::generalSpeedLimit, "Frame speed above which every body is damped");
    f.Field("boostPower", &BikeMotor::boostPower, "Boost force");
    f.Field("boostTime", &BikeMotor::boostTime, "Seconds of boost a pad gives at factor 1");
    f.Field("maxBoostLevel", &BikeMotor::maxBoostLevel, "Tuning value the boost does not read");
    f.Field("boostLevel", &BikeMotor::boostLevel, "Seconds of held boost");
    f.Field("showSkidmarks", &BikeMotor::showSkidmarks, "Lay skid marks when braking");
    f.Field("maxLeanFront", &BikeMotor::maxLeanFront, "Lean strength forward");
    f.Field("maxLeanBack", &BikeMotor::maxLeanBack, "Lean strength backward");
    f.Field("maxLeanAir", &BikeMotor::maxLeanAir, "Lean strength in the air");
    f.Field("maxLeanAutoStop", &BikeMotor::maxLeanAutoStop, "Air rotation damping strength");
    f.Field("pelvisHighLean", &BikeMotor::pelvisHighLean, "Pelvis pitch upper bound, degrees");
    f.Field("pelvisMidLean", &BikeMotor::pelvisMidLean, "Pelvis pitch lower bound, degrees");
    f.Field("leanPositionFactor", &BikeMotor::leanPositionFactor, "Rider shift along the bike when leaning");
    f.Custom("frictionCurve", ResponseCurve::FORM, "Extra rear grip by speed share",
             [](BikeMotor& m, const nlohmann::json& v) { return ResponseCurve::Parse(v, m.frictionCurve); });
    f.Field("oppositeLeanKoef", &BikeMotor::oppositeLeanKoef, "Air lean factor against the rotation");
    f.Field("stopLeanKoef", &BikeMotor::stopLeanKoef, "Tuning value the lean does not read");
    f.Field("minAngSpeed", &BikeMotor::minAngSpeed, "Rotation below this counts as still, degrees/s");
    f.Field("maxLeanVelocity", &BikeMotor::maxLeanVelocity, "Pitch rate cap while leaning, degrees/s");
    f.Field("maxLeanVelocityStopKoef", &BikeMotor::maxLeanVelocityStopKoef, "Tuning value the lean does not read");
    f.Field("engineSound", &BikeMotor::engineSound, "The engine sound (found below the bike when absent)");
}

// Fills the references by fixed paths below the bike's root. A missing part leaves its reference
// null; Start decides which ones the bike can't do without.
void BikeMotor::FindParts() {
    Transform& root = transform();
    bikeFrame = ComponentAt<Rigidbody>(root, "Frame");
    frontWheel = ComponentAt<Rigidbody>(root, "WheelFront");
    rearWheel = ComponentAt<Rigidbody>(root, "WheelBackPhysical");
    frontFork = ComponentAt<Rigidbody>(root, "FrontFork");
    rearFork = ComponentAt<Rigidbody>(root, "BackFork");
    wheelFrontInfo = ComponentAt<Wheel>(root, "WheelFront");
    wheelBackInfo = ComponentAt<Wheel>(root, "WheelBackPhysical");
    frontWheelCollider = ComponentAt<SphereCollider>(root, "WheelFront");
    rearWheelCollider = ComponentAt<SphereCollider>(root, "WheelBackPhysical");
    if (Transform* t = root.Find("WheelFront")) frontWheelMeshCollider = t->sceneObject().GetComponentInChildren<MeshCollider>(true);
    if (Transform* t = root.Find("WheelBackPhysical")) rearWheelMeshCollider = t->sceneObject().GetComponentInChildren<MeshCollider>(true);
    character = ComponentAt<Rigidbody>(root, "Frame/Character");
    characterJoint = ComponentAt<ConfigurableJoint>(root, "Frame/Character");
    if (Transform* t = root.Find("Frame/Character/Armature/Pelvis")) pelvis = &t->sceneObject();
    boostParticles = ComponentAt<ParticleSystem>(root, "Frame/BoostParticles");
    smokeParticles = ComponentAt<ParticleSystem>(root, "WheelBackPhysical/SmokeParticles");
    // A sound already assigned through the fields wins over the search.
    if (!engineSound) engineSound = sceneObject().GetComponentInChildren<EngineSound>(true);
    if (bicycle) {
        if (Transform* t = root.Find("Frame/ChainWheel")) chainWheel = &t->sceneObject();
        if (Transform* t = root.Find("Frame/ChainWheel/Pedal_L")) pedals[0] = &t->sceneObject();
        if (Transform* t = root.Find("Frame/ChainWheel/Pedal_R")) pedals[1] = &t->sceneObject();
    }
}

// The early return leaves ready_ false, so FixedUpdate and Update do nothing and no boost routine
// starts on an incomplete bike.
void BikeMotor::Start() {
    FindParts();
    if (!bikeFrame || !frontWheel || !rearWheel || !wheelFrontInfo || !wheelBackInfo || !rearWheelCollider ||
        !frontWheelCollider) {
        Log::Error("BikeMotor::Start", "bike {} lacks Frame, WheelFront or WheelBackPhysical parts", sceneObject().name());
        return;
    }
    for (Rigidbody* body : {bikeFrame.get(), rearWheel.get(), frontWheel.get()}) body->SetMaxAngularVelocity(maxAngularVelocity);
    if (Transform* com = transform().Find("Frame/CenterOfMass")) bikeFrame->SetCenterOfMass(com->localPosition());
    // The radii are kept because Dead shrinks the colliders and UnDead needs the original values
    // back.
    frontWheelRadius = frontWheelCollider->radius();
    rearWheelRadius = rearWheelCollider->radius();
    if (smokeParticles) {
        smokeEmission = smokeParticles->emissionRate;
        smokeSize = smokeParticles->startSize;
    }
    // The skid loop starts at volume 0 and sits under the rear wheel, so it is already running
    // when a skid needs to be heard.
    if (auto* sounds = Frontend::SoundManager::Instance())
        skidSound = sounds->PlaySfxAtPosition("Skid", VEC3_ZERO, LoopUnder(rearWheel->transform(), 0.0f));
    // Stored once as the base for the grip that FixedUpdate sets, so the speed bonus doesn't add
    // up step after step.
    rearWheelStartFriction = rearWheelCollider->material().dynamicFriction;
    skidMarks = engine().FindObjectOfType<SkidMarks>();
    fullMass = ComputeFullMass();
    if (pelvis) pelvisBase_ = QuatFromEuler(PELVIS_BASE_EULER);
    ready_ = true;
}

// The handlers stay connected only while the component is enabled, as OnDisable stops them all.
// They can be called before Start has succeeded, which is why they check ready_ or the single
// references.
void BikeMotor::OnEnable() {
    events_.Listen(Core::Events::REBUILD_LEVEL, [this] { Reset(); });
    events_.ListenFloat2(Core::Events::BOOST, [this](float time, float power) { InstantBoost(time, power); });
    events_.Listen(Core::Events::TOGGLE_GRAVITY, [this] { Freeze(); });
    events_.Listen(Core::Events::TO_RAGDOLL, [this] { Dead(); });
    events_.Listen(Core::Events::FROM_RAGDOLL, [this] { UnDead(); });
    events_.Listen(Core::Events::RETRY, [this] { Retry(); });
}

void BikeMotor::OnDisable() { events_.StopAll(); }

// Missing bodies are left out, so the result holds no null and callers can use each entry
// directly.
std::vector<Rigidbody*> BikeMotor::Bodies() const {
    std::vector<Rigidbody*> bodies;
    for (const auto* ref : {&character, &bikeFrame, &rearWheel, &frontWheel, &frontFork, &rearFork})
        if (Rigidbody* body = ref->get()) bodies.push_back(body);
    return bodies;
}

float BikeMotor::ComputeFullMass() const {
    float mass = 0.0f;
    for (Rigidbody* body : Bodies()) mass += body->mass();
    return mass;
}

// The values are filled in by position, so their order must match the members of LeanTuning.
LeanTuning BikeMotor::leanTuning() const {
    return {fullMass, maxLeanVelocity, minAngSpeed, oppositeLeanKoef, maxLeanAutoStop};
}

// Leaning back counts as positive and forward as negative; both held with equal values cancel to
// 0.
float BikeMotor::LeanValue() const {
    const PlaySessionState& s = PlaySessionState::Current();
    return static_cast<float>(s.LeanBackValue - s.LeanForwardValue);
}

// Returns the drive input (1, 0 or a third backwards) and also sets speedCheck, isBreaking and
// isOppositeAccell, which UpdateTorque and Drive read afterwards. Throttle is tested first, so it
// wins when the brake is held too.
float BikeMotor::AccelValue() {
    const PlaySessionState& s = PlaySessionState::Current();
    const float rearSpin = rearWheel ? rearWheel->angularVelocity().x : 0.0f;
    if (s.AccelValue == 1) {
        speedCheck = maxSpeed;
        isBreaking = false;
        // Opposite means that the rear wheel still spins against the requested direction;
        // UpdateTorque then scales the torque by oppositeTorqueFactor.
        isOppositeAccell = rearSpin < 0.0f;
        return 1.0f;
    }
    isOppositeAccell = false;
    if (s.BrakeValue != 1) {
        isBreaking = false;
        return 0.0f;
    }
    // Reversing is limited to a fifth of the top speed: with maxSpeed 20 the motor stops pushing
    // backwards at 4.
    speedCheck = maxSpeed / 5.0f;
    isOppositeAccell = rearSpin > 0.0f;
    const bool noseDown = wheelFrontInfo && wheelBackInfo && wheelFrontInfo->onTheGround && !wheelBackInfo->onTheGround;
    // currentSpeed is signed, so rolling backwards doesn't lock the wheels by speed. With only the
    // front wheel down, any movement is enough.
    isBreaking = currentSpeed > BRAKE_LOCK_SPEED || (noseDown && absSpeed > 0.0f);
    return BRAKE_INPUT;
}

// Weighting each body's force by its mass slows heavy and light parts alike, so the limit doesn't
// pull the bike apart at its joints.
void BikeMotor::ApplyGeneralSpeedLimit() {
    if (!(glm::length(bikeFrame->velocity()) > generalSpeedLimit)) return;
    for (Rigidbody* body : Bodies()) body->AddForce(-body->mass() * body->velocity());
}

void BikeMotor::FixedUpdate() {
    if (!ready_) return;
    ApplyGeneralSpeedLimit();
    // Speed is the rear wheel's velocity along the z axis of its ground frame, so it follows the
    // slope and is negative when rolling back.
    currentSpeed = wheelBackInfo->groundFrame().InverseTransformDirection(rearWheel->velocity()).z;
    absSpeed = std::fabs(currentSpeed);
    // Has to be saved before AccelValue overwrites the flag, because UpdateTorque wants the state
    // of the previous step.
    const bool previousOpposite = isOppositeAccell;
    const PlaySessionState& s = PlaySessionState::Current();
    // The speeds above are refreshed even for a dead or frozen bike; everything that applies input
    // stops here.
    if (s.dead || s.freezed) return;
    // Grip is the starting friction plus the curve's value at the share of top speed: 10 of 20
    // reads the curve at 0.5. A maxSpeed of 0 reads it at 0 instead of dividing by zero.
    rearWheelCollider->material().dynamicFriction =
        rearWheelStartFriction + frictionCurve.Evaluate(maxSpeed > 0.0f ? absSpeed / maxSpeed : 0.0f);
    acceleration = AccelValue();
    const float leanInput = LeanValue();
    UpdateTorque(previousOpposite);
    if (acceleration != 0.0f) Drive(leanInput);
    Lean(leanInput);
}

void BikeMotor::UpdateTorque(bool previousOpposite) {
    if (wheelBackInfo->onTheGround) {
        // If the wheel was turning against the input in the last step, the curve is read at speed
        // 0, as if starting from standstill.
        const float speed = previousOpposite ? 0.0f : absSpeed;
        torque = acceleration * TorqueCurve::Torque(speed, speedCheck, minTorque, maxTorque);
        if (isOppositeAccell) torque *= oppositeTorqueFactor;
    } else {
        // In the air the torque fades by the step's share instead of being recomputed: 100 becomes
        // 98 after a step of 0.02 seconds.
        torque += (0.0f - torque) * Clamp(engine().time().fixedDeltaTime(), 0.0f, 1.0f);
    }
}

void BikeMotor::Drive(float leanInput) {
    const bool rearDown = wheelBackInfo->onTheGround;
    if (!rearDown && !wheelFrontInfo->onTheGround) {
        // With both wheels off the ground the input only spins the rear wheel, without a push or a
        // speed limit check.
        rearWheel->AddTorque(Vec3(maxTorque * acceleration, 0.0f, 0.0f));
        return;
    }
    // Torque only fades while the rear wheel is in the air, so some from the throttle can remain
    // when the brake is pressed; it must not drive forwards.
    if (acceleration < 0.0f && torque > 0.0f) torque = 0.0f;
    if (isBreaking) {
        Brake(leanInput);
        return;
    }
    // No more drive once the frame moves at speedCheck or faster, which is the top speed for
    // throttle and a fifth of it for reverse.
    if (!(speedCheck > glm::length(bikeFrame->velocity()))) return;
    rearWheel->AddTorque(Vec3(torque, 0.0f, 0.0f));
    if (!rearDown) return;
    // The push stays between a third of force and force. With force 300, a torque of 50 still
    // pushes with 100 and one of 900 with 300. In reverse the wheel's spin takes the place of
    // torque, and the negative input turns the push round.
    const float push = acceleration > 0.0f ? Clamp(std::fabs(torque), force / 3.0f, force)
                                           : Clamp(glm::length(rearWheel->angularVelocity()), force / 3.0f, force);
    rearWheel->AddForce(wheelBackInfo->wheelDirection * (acceleration * push));
}

void BikeMotor::Brake(float leanInput) {
    const float limit = absSpeed > maxSpeed ? generalSpeedLimit : maxSpeed;
    // Braking weakens as speed nears the limit: at 5 with maxSpeed 20, k is 0.75 and the wheel
    // loses a quarter of its velocity in this step. Above maxSpeed the larger general limit is
    // meant to be the divisor, so k starts from that scale.
    const float k = 1.0f - absSpeed / limit;
    if (wheelBackInfo->onTheGround) {
        rearWheel->AddForce(k * -rearWheel->velocity() / 3.0f, ForceMode::VelocityChange);
    } else if (wheelFrontInfo->onTheGround && leanInput == -1.0f) {
        frontWheel->AddForce(k * -frontWheel->velocity() / 3.0f, ForceMode::VelocityChange);
    }
    // Both wheels are locked even when neither branch above applied a braking force.
    rearWheel->SetAngularVelocity(VEC3_ZERO);
    frontWheel->SetAngularVelocity(VEC3_ZERO);
}

// Picks the lean by ground contact: with a wheel down the strength chosen in Control applies, and
// in the air maxLeanAir does. Without input a fully airborne bike has its rotation damped instead.
// Leaning also tilts the rider's joint, by 10 degrees, or 20 in the air.
void BikeMotor::Lean(float leanInput) {
    const LeanTuning tuning = leanTuning();
    float angleStep = 10.0f;
    if (wheelBackInfo->onTheGround) {
        if (leanInput == 0.0f) return;
        LeanForces::ApplyLeanForce(*bikeFrame, leanInput * lean, false, tuning);
    } else if (leanInput == 0.0f) {
        if (!wheelFrontInfo->onTheGround) LeanForces::ApplyStopLeanForce(*bikeFrame, tuning);
        return;
    } else if (wheelFrontInfo->onTheGround) {
        LeanForces::ApplyLeanForce(*bikeFrame, leanInput * lean, false, tuning);
    } else {
        LeanForces::ApplyLeanForce(*bikeFrame, leanInput * maxLeanAir, true, tuning);
        angleStep = 20.0f;
    }
    if (characterJoint) characterJoint->SetTargetRotation(AngleAxis(leanInput * angleStep, VEC3_RIGHT));
}

void BikeMotor::Update() {
    if (!ready_) return;
    const float dt = engine().time().deltaTime();
    MotorFeedback::UpdateEngineSound(*this, dt);
    MotorFeedback::UpdateSmokeAndSkid(*this);
    if (bicycle) MotorFeedback::UpdatePedalling(*this, dt);
    // Sound and effects go on after a crash, but the rider's pose is no longer steered.
    if (!PlaySessionState::Current().dead) Control();
}

// Runs per frame and stores the lean strength that Lean reads in the physics steps, then shifts
// the rider and pitches the pelvis to match.
void BikeMotor::Control() {
    const float leanInput = LeanValue();
    float shift = 0.0f;
    if (leanInput < 0.0f) {
        lean = maxLeanFront;
        shift = -leanPositionFactor;
    } else {
        lean = maxLeanBack;
        if (leanInput > 0.0f) shift = leanPositionFactor;
    }
    if (characterJoint) {
        const Vec3 target = characterJoint->targetPosition();
        // Only z changes; x and y keep the joint's current target.
        characterJoint->SetTargetPosition(Vec3(target.x, target.y, shift));
    }
    SceneObject* bone = pelvis.get();
    if (!bone) return;
    const float riderZ = character ? character->transform().localPosition().z : 0.0f;
    // The pelvis pitches 75 degrees per unit that the rider is away from z -0.25, added to the
    // lower bound and capped at the upper. At z -0.05 that is 0.2 * 75, or 15 degrees above
    // pelvisMidLean.
    const float pitch = Clamp(pelvisMidLean + std::fabs(riderZ + 0.25f) * 0.15f / 0.002f, pelvisMidLean, pelvisHighLean);
    // Starting from the fixed base rotation each frame keeps the pitch from adding up.
    bone->transform().SetLocalRotation(AngleAxis(pitch, VEC3_RIGHT) * pelvisBase_);
    bone->transform().SetLocalPosition(VEC3_ZERO);
    if (bicycle && chainWheel) MotorFeedback::SwayPelvis(*this, bone->transform());
}

void BikeMotor::EnableBoost() {
    if (isBoostActive || !(boostLevel > 0.0f)) return;
    isBoostActive = true;
    StartBoostRoutine();
}

void BikeMotor::DisableBoost() {
    // Clears only the flag; a running routine notices at its next step and ends there, unless pad
    // time is left.
    if (!boostRoutines.empty()) isBoostActive = false;
}

// Pad time adds up while the force factor is replaced: with boostTime 2 and a factor of 1.5, a pad
// adds 3 seconds. If held boost is active, its routine is left to use the time and no second one
// starts.
void BikeMotor::InstantBoost(float timeKoef, float forceKoef) {
    boostKoef = forceKoef;
    totalBoostTime += boostTime * timeKoef;
    if (!isBoostActive) StartBoostRoutine();
}

void BikeMotor::StartBoostRoutine() {
    // Routines need a complete bike on an active object; the time already added to the counters
    // stays either way.
    if (!ready_ || !sceneObject().activeInHierarchy()) return;
    boostRoutine = StartRoutine(BikeBoost::Run(*this));
    boostRoutines.push_back(boostRoutine);
}

// A routine stopped this way doesn't reach BikeBoost::End, so callers must deal with sound,
// particles and flags themselves.
void BikeMotor::StopBoostRoutines() {
    for (RoutineId id : boostRoutines) StopRoutine(id);
    boostRoutines.clear();
    boostRoutine = {};
}

// Reacts to the freeze state already set in PlaySessionState. Freezing stops the routines but
// keeps the boost counters, so unfreezing can start one new routine that uses up the rest.
void BikeMotor::Freeze() {
    const PlaySessionState& s = PlaySessionState::Current();
    if (s.gameState != Core::GameState::Game) return;
    if (s.freezed) {
        if (boostSound) boostSound->Stop();
        StopBoostRoutines();
        if (boostParticles) boostParticles->Pause();
    } else if (isBoostActive || totalBoostTime > 0.0f) {
        StartBoostRoutine();
    } else if (boostParticles) {
        // Play lifts the pause, then Stop ends the emission, so the flame isn't left hanging in
        // its paused state.
        boostParticles->Play();
        boostParticles->Stop();
    }
}

// Returns the bike to rest for a rebuilt level. The boost counters are cleared here because the
// stopped routines won't do it, while boostLevel, the held supply, is left as it is.
void BikeMotor::Reset() {
    fullMass = ComputeFullMass();
    soundTroque = 0.0f;
    if (engineSound) engineSound->RPMvalue = 0.0f;
    if (characterJoint) characterJoint->SetTargetRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    torque = 0.0f;
    isBoostActive = false;
    totalBoostTime = 0.0f;
    StopBoostRoutines();
    if (boostParticles) {
        boostParticles->Stop();
        boostParticles->Clear();
    }
    if (smokeParticles) smokeParticles->Clear();
    if (boostSound) boostSound->Stop();
}

// After a crash the wheels' spheres shrink and their mesh colliders take over the contact; UnDead
// reverses both.
void BikeMotor::Dead() {
    isBreaking = false;
    if (!ready_) return;
    if (frontWheelCollider) frontWheelCollider->SetRadius(CRASH_WHEEL_RADIUS);
    if (rearWheelCollider) rearWheelCollider->SetRadius(CRASH_WHEEL_RADIUS);
    if (frontWheelMeshCollider) frontWheelMeshCollider->SetEnabled(true);
    if (rearWheelMeshCollider) rearWheelMeshCollider->SetEnabled(true);
}

void BikeMotor::UnDead() {
    // Before Start has succeeded there are no stored radii to restore.
    if (!ready_) return;
    if (frontWheelCollider) frontWheelCollider->SetRadius(frontWheelRadius);
    if (rearWheelCollider) rearWheelCollider->SetRadius(rearWheelRadius);
    if (frontWheelMeshCollider) frontWheelMeshCollider->SetEnabled(false);
    if (rearWheelMeshCollider) rearWheelMeshCollider->SetEnabled(false);
}

}  // namespace Vantoro::Gameplay::Bike
