#pragma once
// The scene's registry of effect pools, keyed by PoolableId. Explosives and breakables ask it for
// a pooled effect at a position instead of creating one.
#include <map>

#include "core/pools/pool_list.h"
#include "engine/scene/component.h"

namespace Vantoro::Core {

class Pools : public Engine::Component {
public:
    static Pools* instance() { return instance_; }
    std::string_view TypeName() const override { return "Pools"; }

    // A pooled copy of that effect at `position`, activated; null (logged) when there is none.
    Engine::Transform* GetAndActivate(PoolableId id, Engine::Vec3 position);

    std::map<PoolableId, Engine::Ref<PoolList>> pools;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Pools* instance_ = nullptr;
};

}  // namespace Vantoro::Core
