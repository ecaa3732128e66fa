#pragma once
// Which of the 32 layers collide with which. Every pair collides until data says otherwise.
#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace Vantoro::Engine {

using LayerMask = std::uint32_t;
inline constexpr LayerMask ALL_LAYERS = 0xffffffffu;
inline constexpr int LAYER_COUNT = 32;

class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { rows_.fill(ALL_LAYERS); }

    bool Collides(int a, int b) const;
    void Set(int a, int b, bool collide);
    // The layers that layer `layer` collides with.
    LayerMask CollisionMask(int layer) const;
    // {"ignore": [[a, b], ...]}: the listed pairs do not collide, every other pair does. On a malformed
    // table nothing changes and false is returned.
    bool Load(const nlohmann::json& table);

    static bool ValidLayer(int layer) { return layer >= 0 && layer < LAYER_COUNT; }

private:
    std::array<LayerMask, LAYER_COUNT> rows_{};
};

}  // namespace Vantoro::Engine
