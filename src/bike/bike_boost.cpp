/*
 * Pushes the bike along its frame's forward direction as a routine on BikeMotor: Begin starts
 * flame and sound, Step runs once per physics step until it returns false, and End clears up. The
 * remaining time lives in the motor, so runs going side by side draw on the same totals.
 */
#include "bike/bike_boost.h"

#include "bike/bike_motor.h"
#include "bike/engine_sound.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "frontend/sound/sound_manager.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;

void BikeBoost::Begin(BikeMotor& motor) {
    if (motor.boostParticles) motor.boostParticles->Play();
    // A second run must not start another loop over one that is still playing.
    if (motor.boostSound && motor.boostSound->isPlaying()) return;
    if (auto* sounds = Frontend::SoundManager::Instance(); sounds && motor.bikeFrame)
    {
        Frontend::PositionalSfx loop;
        loop.parent = &motor.bikeFrame->transform();
        loop.local = true;
        loop.loop = true;
        motor.boostSound = sounds->PlaySfxAtPosition("Boost", VEC3_ZERO, loop);
    }
}

// Two runs at once each push and each take fixedStep from the shared pad time, so 4 seconds last
// about 2, at twice the force.
bool BikeBoost::Step(BikeMotor& motor, float fixedStep) {
    if (!(motor.totalBoostTime > 0.0f || (motor.isBoostActive && motor.boostLevel > 0.0f))) return false;
    if (Rigidbody* frame = motor.bikeFrame.get()) {
        const Transform& t = frame->transform();
        frame->AddForceAtPosition(t.forward() * (motor.boostPower * motor.boostKoef), t.position() + 0.1f * t.up());
    }
    // While held boost is active only boostLevel drains, and pad time waits.
    if (motor.isBoostActive)
        motor.boostLevel -= fixedStep;
    else if (motor.totalBoostTime > 0.0f)
        motor.totalBoostTime -= fixedStep;
    if (motor.engineSound) motor.engineSound->RPMvalue = 1.0f;
    return true;
}

void BikeBoost::End(BikeMotor& motor) {
    motor.totalBoostTime = 0.0f;
    if (motor.boostSound) motor.boostSound->Stop();
    motor.isBoostActive = false;
    if (motor.boostParticles) motor.boostParticles->Stop();
}

Routine BikeBoost::Run(BikeMotor& motor) {
    Begin(motor);
    while (Step(motor, motor.engine().time().fixedDeltaTime())) co_await NextFixedStep{};
    End(motor);
}

}  // namespace Vantoro::Gameplay::Bike
