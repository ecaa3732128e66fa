#pragma once
// A runtime triangle list for mesh colliders: three indices per triangle into `vertices`.
#include <cstdint>
#include <vector>

#include "engine/math/math_types.h"

namespace Vantoro::Engine {

struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace Vantoro::Engine
