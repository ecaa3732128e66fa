/*
 * Makes copies of a template under this object's transform and hands out inactive ones. Awake
 * fills the pool, GetOrCreate searches it and may grow it, and GetAndActivate places the result
 * and switches it on. No list of busy copies is kept, so a copy from GetOrCreate counts as free
 * until it is activated, and two calls in a row can return the same one.
 */
#include "core/pools/pool_list.h"

#include "engine/assets/template_library.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {
using Engine::Log;

void PoolList::DeclareFields(Engine::FieldList<PoolList>& f) {
    f.Choice("id", &PoolList::id,
             {{"Unknown", PoolableId::Unknown}, {"ExplosionFire", PoolableId::ExplosionFire},
              {"ChipsParticles", PoolableId::ChipsParticles}, {"StarBurst", PoolableId::StarBurst},
              {"CheckpointBurst", PoolableId::CheckpointBurst}},
             "Which effect this pool holds");
    f.Field("sample", &PoolList::sample, "Template path of the pooled effect");
    f.Field("startSize", &PoolList::startSize, "Copies made up front", Engine::FieldRange{0.0f, 1000.0f});
    f.Field("autoExpand", &PoolList::autoExpand, "Make another copy when all are busy");
}

void PoolList::Awake() {
    // Stops at the first failure, so a missing template is logged once instead of startSize times.
    for (int i = 0; i < startSize; ++i)
        if (!CreateCopy()) return;
}

Engine::Transform* PoolList::CreateCopy() {
    auto* copy = Engine::TemplateLibrary::Global().Instantiate(engine(), sample, &transform());
    if (!copy) {
        Log::Error("PoolList::CreateCopy", "pool {} has no sample '{}'", PoolableIdName(id), sample);
        return nullptr;
    }
    // Copies wait switched off: being inactive is what marks a copy as free.
    copy->SetActive(false);
    // The size before the append is the suffix: the first copy gets 0, the next 1.
    copy->SetName(copy->name() + std::to_string(pool.size()));
    pool.emplace_back(copy);
    return &copy->transform();
}

Engine::Transform* PoolList::GetOrCreate() {
    for (auto& ref : pool)
        if (auto* copy = ref.get(); copy && !copy->activeInHierarchy()) return &copy->transform();
    if (autoExpand) return CreateCopy();
    Log::Error("PoolList::GetOrCreate", "Cant get item from pool");
    return nullptr;
}

Engine::Transform* PoolList::GetAndActivate(Engine::Vec3 position) {
    auto* copy = GetOrCreate();
    if (!copy) return nullptr;
    // Moved while still inactive, so whatever runs on enable already finds the copy at its new
    // place.
    copy->SetPosition(position);
    copy->sceneObject().SetActive(true);
    return copy;
}

}  // namespace Vantoro::Core
