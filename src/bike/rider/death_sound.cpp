/*
 * Picks a random name from the crash sounds and plays it at the rider, with volume growing with
 * the strength of the hit. Volume and pitch are worked out on their own, and the sound manager
 * gets the finished options.
 */
#include "bike/rider/death_sound.h"

#include <algorithm>

#include "frontend/sound/sound_manager.h"

namespace Vantoro::Gameplay::Rider {

namespace {

float Between(float a, float b, std::mt19937& random) {
    // The distribution needs its lower bound first, so swapped settings are put in order here.
    return std::uniform_real_distribution<float>(std::min(a, b), std::max(a, b))(random);
}

}  // namespace

float DeathSound::Volume(float hitForce, std::mt19937& random) const {
    // Hits of 1 or less count as 1: with hitMax 20 the base volume is then 1 / 20 = 0.05, while a
    // hit of 10 gives 0.5.
    const float base = hitForce > 1.0f ? hitForce : std::min(hitMax, 1.0f);
    float volume = hitMax > 0.0f ? base / hitMax : 1.0f;
    if (randomizeVolume) volume *= Between(volumeMin, volumeMax, random);
    return volume;
}

float DeathSound::Pitch(std::mt19937& random) const { return randomizePitch ? Between(pitchMin, pitchMax, random) : 1.0f; }

void DeathSound::Play(float hitForce, Engine::Transform& at, std::mt19937& random) const {
    if (hitSounds.empty()) return;
    const float volume = Volume(hitForce, random);
    const float pitch = Pitch(random);
    const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, hitSounds.size() - 1)(random);
    if (auto* manager = Frontend::SoundManager::Instance()) {
        Frontend::PositionalSfx options;
        options.parent = &at;
        options.local = true;
        options.volume = volume;
        options.pitch = pitch;
        options.instance = true;
        options.spatialBlend = 1.0f;
        manager->PlaySfxAtPosition(hitSounds[pick], Engine::VEC3_ZERO, options);
    }
}

}  // namespace Vantoro::Gameplay::Rider
