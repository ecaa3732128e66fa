/*
 * Turns the motor's state into tyre smoke, skid marks, sound values and pedal movement. The
 * functions keep no state of their own: skidVolume, soundTroque and bicycleAcceleration live on
 * BikeMotor and carry over from call to call. On a bicycle, UpdatePedalling computes the
 * acceleration that UpdateEngineSound hands to the sound, so the sound gets the value of the
 * latest pedalling update.
 */
#include "bike/motor_feedback.h"

#include <algorithm>
#include <cmath>

#include "bike/bike_motor.h"
#include "bike/engine_sound.h"
#include "bike/wheel.h"
#include "engine/audio/audio_source.h"
#include "engine/math/math_functions.h"
#include "engine/math/rotation.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/skid_marks.h"
#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;

namespace {
constexpr float SPIN_SMOKE_RATE = 3.0f;      // rad/s of rear spin that smokes...
constexpr float SPIN_SMOKE_MAX_SPEED = 0.5f;  // ...while the bike barely moves

// Play and Stop are called only when the emitting state has to change, so a running effect is not
// restarted. Rate and size both scale with intensity: 0.5 gives half of each.
void Smoke(BikeMotor& motor, float intensity) {
    ParticleSystem* smoke = motor.smokeParticles.get();
    if (!smoke) return;
    if (intensity <= 0.0f) {
        if (smoke->isEmitting()) smoke->Stop();
        return;
    }
    if (!smoke->isEmitting()) smoke->Play();
    smoke->emissionRate = motor.smokeEmission * intensity;
    smoke->startSize = intensity * motor.smokeSize;
}

// The share keeps the sign of the x spin: -10 against a limit of 40 gives -0.25. A zero limit
// gives 0 instead of a division by zero.
float SpinShare(const Rigidbody& wheel) {
    const float limit = wheel.maxAngularVelocity();
    return limit > 0.0f ? wheel.angularVelocity().x / limit : 0.0f;
}
}  // namespace

float MotorFeedback::UpdateSmokeAndSkid(BikeMotor& motor) {
    const Wheel& rear = *motor.wheelBackInfo;
    const Rigidbody& rearBody = *motor.rearWheel;
    float intensity = 0.0f;
    if (!rear.onTheGround) {
        Smoke(motor, 0.0f);
    } else if (motor.isBreaking) {
        intensity = Clamp(motor.maxSpeed > 0.0f ? motor.absSpeed / motor.maxSpeed : 0.0f, 0.0f, 1.0f);
        Smoke(motor, intensity);
        // The mark gets 0.1 less than the smoke: at speed 5 of 20 the smoke has 0.25 and the mark
        // 0.15. Below a tenth of top speed the value passed is negative.
        if (motor.showSkidmarks && motor.skidMarks)
            motor.skidMarks->AddSkidMark(rear.groundTransform ? &rear.groundTransform->transform() : nullptr,
                                         rear.groundContact, rear.groundNormal, rear.wheelDirection, intensity - 0.1f);
    } else if (rearBody.angularVelocity().x > SPIN_SMOKE_RATE && motor.currentSpeed < SPIN_SMOKE_MAX_SPEED) {
        const float limit = rearBody.maxAngularVelocity();
        intensity = std::min(limit > 0.0f ? glm::length(rearBody.angularVelocity()) / limit : 0.0f, 1.0f);
        Smoke(motor, intensity);
    } else {
        Smoke(motor, 0.0f);
    }
    // The volume is sent only when it changes, and skidVolume is recorded even without a skid
    // sound.
    if (intensity != motor.skidVolume) {
        motor.skidVolume = intensity;
        if (motor.skidSound) motor.skidSound->SetVolume(intensity);
    }
    return intensity;
}

void MotorFeedback::UpdateEngineSound(BikeMotor& motor, float frameTime) {
    EngineSound* sound = motor.engineSound.get();
    const Rigidbody& rear = *motor.rearWheel;
    if (motor.bicycle) {
        if (!sound) return;
        sound->RPMvalue = SpinShare(rear);
        sound->acceleration = motor.bicycleAcceleration;
        return;
    }
    const float input = motor.AccelValue();
    const bool grounded = motor.wheelBackInfo->onTheGround;
    // This is the part of the remaining gap closed in one frame: 0.02 s closes 2% on the ground
    // and 6% in the air. The clamp keeps a long frame from overshooting the target.
    const float follow = Clamp(grounded ? frameTime : frameTime * 3.0f, 0.0f, 1.0f);
    motor.soundTroque += (motor.maxTorque * input - motor.soundTroque) * follow;
    float speedTerm = 0.0f;
    if (grounded) {
        speedTerm = motor.maxSpeed > 0.0f ? motor.absSpeed / motor.maxSpeed : 0.0f;
    } else if (motor.maxAngularVelocity > 0.0f) {
        const float spin = rear.angularVelocity().x;
        // The length has no sign, so it is taken from the x spin; with no x spin the term is 0
        // whatever the other axes do.
        const float sign = spin > 0.0f ? 1.0f : (spin < 0.0f ? -1.0f : 0.0f);
        speedTerm = sign * glm::length(rear.angularVelocity()) / motor.maxAngularVelocity;
    }
    if (!sound) return;
    const float torqueTerm = motor.maxTorque != 0.0f ? motor.soundTroque / motor.maxTorque : 0.0f;
    // Torque and speed count equally: full torque at half top speed gives 0.75. The result is
    // clamped only after smoothing, because a backward spin can make the target negative.
    const float target = (torqueTerm + speedTerm) * 0.5f;
    sound->RPMvalue += (target - sound->RPMvalue) * Clamp(frameTime * 5.0f, 0.0f, 1.0f);
    sound->RPMvalue = Clamp(sound->RPMvalue, 0.0f, 1.0f);
}

void MotorFeedback::UpdatePedalling(BikeMotor& motor, float frameTime) {
    const float input = motor.AccelValue();
    const float spinShare = SpinShare(*motor.rearWheel);
    float a = motor.bicycleAcceleration;
    // With positive input the value jumps straight to the wheel's share. Otherwise it eases
    // towards the share scaled by the input's size, which is 0 when nothing is held.
    if (input > 0.0f)
        a = spinShare;
    else
        a += (spinShare * std::fabs(input) - a) * Clamp(frameTime * 5.0f, 0.0f, 1.0f);
    motor.bicycleAcceleration = a;
    if (SceneObject* chain = motor.chainWheel.get()) {
        Transform& t = chain->transform();
        // The step is a * 1000 degrees per second, so a share of 0.36 makes one full turn a
        // second.
        t.SetLocalRotation(t.localRotation() * AngleAxis(a * 1000.0f * frameTime, VEC3_RIGHT));
    }
    // The pedals take the frame's rotation after the chain wheel has turned, so they stay aligned
    // with the frame instead of tilting with the wheel.
    const Quat frameRotation = motor.bikeFrame->rotation();
    for (const auto& pedal : motor.pedals)
        if (pedal) pedal->transform().SetRotation(frameRotation);
}

// The chain wheel's angle, with its sign dropped, becomes t from 0 to 1, which the cubic eases at
// both ends. At 90 degrees t and s are 0.5, so roll and shift are both zero; at 0 and 180 degrees
// x is -jiggleDistance and +jiggleDistance. The roll is added to the current local rotation, while
// x is set outright. Needs chainWheel to be set.
void MotorFeedback::SwayPelvis(BikeMotor& motor, Transform& pelvis) {
    const Vec3 forward = motor.chainWheel->transform().forward();
    const float angle = std::atan2(forward.z, forward.y) * RAD_TO_DEG;
    const float t = std::min(std::fabs(angle) / 180.0f, 1.0f);
    const float s = 3.0f * t * t - 2.0f * t * t * t;
    const Quat current = pelvis.localRotation();
    const Quat from = current * AngleAxis(motor.jiggleAngle / 2.0f, VEC3_FORWARD);
    const Quat to = current * AngleAxis(-motor.jiggleAngle / 2.0f, VEC3_FORWARD);
    pelvis.SetLocalRotation(Slerp(from, to, s));
    Vec3 position = pelvis.localPosition();
    position.x = 2.0f * s * motor.jiggleDistance - motor.jiggleDistance;
    pelvis.SetLocalPosition(position);
}

}  // namespace Vantoro::Gameplay::Bike
