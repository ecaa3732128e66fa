/*
 * Keeps one 32-bit row per layer, where bit b of row a says whether a and b collide. Set writes
 * both rows of a pair, so the table stays symmetric and a lookup needs only one row. An invalid
 * layer collides with nothing.
 */
#include "engine/physics/layer_collision_matrix.h"

#include <utility>
#include <vector>

#include "engine/platform/log.h"

namespace Vantoro::Engine {

bool LayerCollisionMatrix::Collides(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (rows_[a] >> b) & 1u;
}

void LayerCollisionMatrix::Set(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("LayerCollisionMatrix::Set", "layers {} and {} must be 0 to 31", a, b);
        return;
    }
    const LayerMask bitA = 1u << a;
    const LayerMask bitB = 1u << b;
    // Set(3, 5, false) clears bit 5 of row 3 and bit 3 of row 5; the other bits stay.
    rows_[a] = collide ? (rows_[a] | bitB) : (rows_[a] & ~bitB);
    rows_[b] = collide ? (rows_[b] | bitA) : (rows_[b] & ~bitA);
}

LayerMask LayerCollisionMatrix::CollisionMask(int layer) const { return ValidLayer(layer) ? rows_[layer] : 0u; }

bool LayerCollisionMatrix::Load(const nlohmann::json& table) {
    const auto ignore = table.find("ignore");
    if (!table.is_object() || ignore == table.end() || !ignore->is_array()) {
        Log::Error("LayerCollisionMatrix::Load", "expected {{\"ignore\": [[a, b], ...]}}");
        return false;
    }
    // Pairs are gathered first, so a bad entry further down the list cannot leave rows_ half
    // changed.
    std::vector<std::pair<int, int>> pairs;
    for (const auto& pair : *ignore) {
        const bool wellFormed = pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() &&
                                pair[1].is_number_integer() && ValidLayer(pair[0].get<int>()) &&
                                ValidLayer(pair[1].get<int>());
        if (!wellFormed) {
            Log::Error("LayerCollisionMatrix::Load", "entry {} is not a pair of layers 0 to 31", pair.dump());
            return false;
        }
        pairs.emplace_back(pair[0].get<int>(), pair[1].get<int>());
    }
    // Pairs switched off by an earlier Load or Set do not carry over.
    rows_.fill(ALL_LAYERS);
    for (auto [a, b] : pairs) Set(a, b, false);
    return true;
}

}  // namespace Vantoro::Engine
