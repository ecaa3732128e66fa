/*
 * Gathers the PoolList components under this object when it wakes and passes each request to the
 * list registered for its id. The last instance to wake is the one instance() returns.
 */
#include "core/pools/pools.h"

#include <vector>

#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {

void Pools::Awake() {
    instance_ = this;
    std::vector<PoolList*> lists;
    sceneObject().GetComponentsInChildren(lists, true);
    // A later pool with the same id replaces an earlier one.
    for (auto* list : lists) pools[list->id] = list;
}

void Pools::OnDestroy() {
    for (auto& [id, list] : pools)
        if (list) list->Cleanup();
    pools.clear();
    // A newer instance may have taken the pointer already; clearing it then would unregister that
    // one.
    if (instance_ == this) instance_ = nullptr;
}

Engine::Transform* Pools::GetAndActivate(PoolableId id, Engine::Vec3 position) {
    auto it = pools.find(id);
    if (it == pools.end() || !it->second) {
        Engine::Log::Error("Pools::GetAndActivate", "Cant get item {} for pool", PoolableIdName(id));
        return nullptr;
    }
    return it->second->GetAndActivate(position);
}

}  // namespace Vantoro::Core
