/*
 * Converts pool ids to names and back by walking one shared table, so the two directions cannot
 * disagree.
 */
#include "core/pools/poolable_id.h"

#include <array>
#include <utility>

namespace Vantoro::Core {
namespace {
constexpr std::array<std::pair<PoolableId, std::string_view>, 5> NAMES{{
    {PoolableId::Unknown, "Unknown"},
    {PoolableId::ExplosionFire, "ExplosionFire"},
    {PoolableId::ChipsParticles, "ChipsParticles"},
    {PoolableId::StarBurst, "StarBurst"},
    {PoolableId::CheckpointBurst, "CheckpointBurst"},
}};
}  // namespace

std::string_view PoolableIdName(PoolableId id) {
    for (const auto& [value, name] : NAMES)
        if (value == id) return name;
    return "Unknown";
}

std::optional<PoolableId> PoolableIdFromName(std::string_view name) {
    for (const auto& [value, text] : NAMES)
        if (text == name) return value;
    // Matching is exact, case included. An unlisted name gives nullopt, while the text "Unknown"
    // gives PoolableId::Unknown.
    return std::nullopt;
}

}  // namespace Vantoro::Core
