#pragma once
// Which pool an effect comes from. The values are stored in templates by name.
#include <optional>
#include <string_view>

namespace Vantoro::Core {

enum class PoolableId { Unknown = 0, ExplosionFire = 1, ChipsParticles = 2, StarBurst = 3, CheckpointBurst = 4 };

std::string_view PoolableIdName(PoolableId id);
std::optional<PoolableId> PoolableIdFromName(std::string_view name);

}  // namespace Vantoro::Core
