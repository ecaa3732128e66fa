#pragma once
// A box with rounded (or, at one segment, chamfered) edges and corners, centred on the origin.
#include <memory>

#include "engine/math/math_types.h"
#include "engine/render/mesh.h"

namespace Vantoro::Engine::Procedural {

struct BevelBoxDef {
    Vec3 size{1.0f};
    float bevel = 0.05f;    // width of the rounding; clamped below half the smallest side
    int bevelSegments = 1;  // faces across each rounded edge, 1 to 3
};

std::shared_ptr<Mesh> BevelBox(const BevelBoxDef& def);

}  // namespace Vantoro::Engine::Procedural
