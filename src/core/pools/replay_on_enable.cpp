/*
 * Looks up the particle systems under this object once, then restarts them at each enable.
 */
#include "core/pools/replay_on_enable.h"

#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {

void ReplayOnEnable::Awake() {
    std::vector<Engine::ParticleSystem*> found;
    sceneObject().GetComponentsInChildren(found, true);
    systems_.assign(found.begin(), found.end());
}

void ReplayOnEnable::OnEnable() {
    for (auto& ref : systems_)
        if (auto* system = ref.get()) {
            // Removes particles left from the last use, which could otherwise show beside the new
            // burst.
            system->Clear();
            system->Play();
        }
}

}  // namespace Vantoro::Core
