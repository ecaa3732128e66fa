/*
 * Reduces each new collision to a layer and an impulse size, filters on both, and asks the scene's
 * SoundManager for an effect at the prop's position.
 */
#include "frontend/sound/on_impact_sound.h"

#include <algorithm>
#include <random>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/engine.h"
#include "frontend/sound/sound_manager.h"

namespace Vantoro::Frontend {

namespace {
constexpr int LAYER_COUNT = 32;
}

float OnImpactSound::ImpactVolume(float impulse) const {
    // With hitMax 20, an impulse of 10 gives 0.5 and one of 30 gives 1.5; impulses up to 1 count
    // as 1 and give 0.05.
    const float strength = impulse > 1.0f ? impulse : std::min(hitMax, 1.0f);
    return strength / hitMax;
}

float OnImpactSound::RandomIn(float low, float high) const {
    return std::uniform_real_distribution<float>(low, high)(engine().random());
}

void OnImpactSound::OnCollisionEnter(const Engine::Collision& collision) {
    OnImpact(collision.collider().sceneObject().layer(), glm::length(collision.impulse()));
}

void OnImpactSound::OnImpact(int otherLayer, float impulse) {
    // The layer range must be checked before the mask test below, because shifting a 32-bit value
    // by a negative count or by 32 and more is undefined.
    if (!enabled() || sound.empty() || otherLayer < 0 || otherLayer >= LAYER_COUNT) return;
    if (!(layerMask & (1u << otherLayer)) || !(impulse > hitMin)) return;
    auto* manager = SoundManager::Instance();
    if (!manager) return;
    float volume = ImpactVolume(impulse);
    if (randomizeVolume) volume *= RandomIn(volumeMin, volumeMax);
    PositionalSfx impact;
    impact.volume = volume;
    impact.pitch = randomizePitch ? RandomIn(pitchMin, pitchMax) : 1.0f;
    impact.instance = true;
    manager->PlaySfxAtPosition(sound, transform().position(), impact);
}

}  // namespace Vantoro::Frontend
