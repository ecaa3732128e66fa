#pragma once
// Hands out object uids above every uid of the level. The largest uid is found once and then
// only counted up, so a uid is never handed out twice, even after its object was deleted.
#include <cstdint>
#include <vector>

#include "engine/scene/ref.h"
#include "objects/level_object_settings.h"

namespace Vantoro::Core {

class Identifiers {
public:
    explicit Identifiers(const std::vector<Engine::Ref<Objects::LevelObjectSettings>>& list) : list_(list) {}

    void GenerateUid(Objects::LevelObjectSettings& levelObject);
    void Cleanup() { maxUid_ = -1; }
    std::int32_t maxUid() const { return maxUid_; }

private:
    const std::vector<Engine::Ref<Objects::LevelObjectSettings>>& list_;
    std::int32_t maxUid_ = -1;  // -1: not yet computed
};

}  // namespace Vantoro::Core
