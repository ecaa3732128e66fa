#pragma once
// Colour by height (or along any axis) without textures: each face takes the colour of the band
// its centre falls in, so bands follow the facets and stay crisp.
#include <limits>
#include <vector>

#include "engine/math/math_types.h"
#include "engine/render/mesh.h"

namespace Vantoro::Engine::Procedural {

struct ColorBand {
    float upTo = std::numeric_limits<float>::infinity();  // faces centred at or below this
    Vec4 color{1.0f};
};

struct ColorBands {
    int axis = 1;                  // 0 x, 1 y, 2 z
    std::vector<ColorBand> bands;  // in rising order; faces beyond the last take the last
};

// Sets the mesh's vertex colours (which multiply the material colour). No bands: nothing changes.
void ApplyColorBands(Mesh& mesh, const ColorBands& bands);

}  // namespace Vantoro::Engine::Procedural
