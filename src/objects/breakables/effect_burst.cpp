/*
 * Restarts a pooled effect on each activation and lets a caller fit it to the shattered object.
 * Awake records the template's scale and particle values, and both OnEnable and FitTo return to
 * them first, so sizes never build up across uses. Since activation resets the sizes, FitTo has to
 * be called after the copy is switched on.
 */
#include "objects/breakables/effect_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Vantoro::Objects {

void EffectBurst::DeclareFields(Engine::FieldList<EffectBurst>&) {}

void EffectBurst::Awake() {
    std::vector<Engine::ParticleSystem*> found;
    sceneObject().GetComponentsInChildren(found, true);
    systems_.reserve(found.size());
    for (auto* system : found) systems_.push_back({system, system->maxParticles, system->startSpeed, system->shapeRadius});
    baseScale_ = transform().localScale();
}

void EffectBurst::OnEnable() {
    RestoreBase();
    for (auto& base : systems_)
        if (auto* system = base.system.get()) {
            // Clearing and stopping first removes particles left from the previous use before the
            // effect plays again.
            system->Clear();
            system->Stop();
            system->Play();
        }
}

void EffectBurst::RestoreBase() {
    transform().SetLocalScale(baseScale_);
    for (auto& base : systems_)
        if (auto* system = base.system.get()) {
            system->maxParticles = base.maxParticles;
            system->startSpeed = base.startSpeed;
            system->shapeRadius = base.shapeRadius;
        }
}

void EffectBurst::FitTo(Engine::Vec3 scale, Engine::Vec3 meshSize, float speedFactor) {
    RestoreBase();
    transform().SetLocalScale(scale);
    // A mesh of 2 by 3 by 6 has length 7, so a base of 10 particles becomes 70. Below length 1 the
    // floor gives 0, and the minimum of 1 keeps the template's amount.
    const int budget = std::max(1, static_cast<int>(std::floor(glm::length(meshSize))));
    const float radius = 0.5f * std::max({meshSize.x, meshSize.y, meshSize.z});
    for (auto& base : systems_)
        if (auto* system = base.system.get()) {
            system->maxParticles = base.maxParticles * budget;
            system->startSpeed = base.startSpeed * speedFactor;
            system->shapeRadius = std::max(base.shapeRadius, radius);
        }
}

int EffectBurst::maxParticlesOf(std::size_t system) const {
    if (system >= systems_.size() || !systems_[system].system) return 0;
    return systems_[system].system->maxParticles;
}

}  // namespace Vantoro::Objects
