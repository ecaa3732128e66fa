#pragma once
// A curved platform: a ring sector about the x axis, in the level's y-z plane. Angles start on +z
// and turn towards +y, as the arc platforms do; depth runs along x, centred on x = 0.
#include <memory>

#include "engine/math/math_types.h"
#include "engine/render/mesh.h"

namespace Vantoro::Engine::Procedural {

struct ArcDef {
    float innerRadius = 4.5f;
    float outerRadius = 5.0f;
    float startDegrees = 0.0f;
    float sweepDegrees = 90.0f;  // 360 closes the ring
    float depth = 1.0f;
    int segments = 16;           // faces along the sweep
};

std::shared_ptr<Mesh> Arc(const ArcDef& def);

}  // namespace Vantoro::Engine::Procedural
