#include "core/pools/replay_on_enable.h"

#include <vector>

#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {

void ReplayOnEnable::OnEnable() {
    std::vector<Engine::ParticleSystem*> systems;
    sceneObject().GetComponentsInChildren(systems, false);
    for (auto* system : systems) {
        system->Clear();
        system->Play();
    }
}

}  // namespace Vantoro::Core
