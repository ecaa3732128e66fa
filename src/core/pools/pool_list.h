#pragma once
// One pool of copies of an effect template. A copy is free while it is inactive in the hierarchy,
// so an effect returns to its pool simply by switching itself off (usually via DisableInTime).
#include <string>
#include <vector>

#include "core/pools/poolable_id.h"
#include "engine/assets/component_fields.h"
#include "engine/math/math_types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Core {

class PoolList : public Engine::Component {
public:
    std::string_view TypeName() const override { return "PoolList"; }
    static void DeclareFields(Engine::FieldList<PoolList>& f);

    // An inactive copy at `position`, activated; null (logged) when the pool is exhausted.
    Engine::Transform* GetAndActivate(Engine::Vec3 position);
    // The first free copy in pool order, or a new one when the pool may grow.
    Engine::Transform* GetOrCreate();
    void Cleanup() { pool.clear(); }

    // The pooled copies, in the order they were made (the lowest free index is handed out first).
    std::vector<Engine::Ref<Engine::SceneObject>> pool;
    PoolableId id = PoolableId::Unknown;
    std::string sample;  // template path of the pooled effect
    int startSize = 5;
    bool autoExpand = true;

protected:
    void Awake() override;

private:
    Engine::Transform* CreateCopy();
};

}  // namespace Vantoro::Core
