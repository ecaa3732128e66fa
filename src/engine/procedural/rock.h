#pragma once
// A boulder: a subdivided icosahedron pushed in and out by noise. The same seed always gives the
// same rock, on every machine.
#include <cstdint>
#include <memory>

#include "engine/render/mesh.h"

namespace Vantoro::Engine::Procedural {

struct RockDef {
    std::uint32_t seed = 1;
    float radius = 0.5f;
    float roughness = 0.3f;  // fraction of the radius the surface moves, 0 to 0.9
    int subdivisions = 1;    // 0 to 4; each multiplies the faces by four
};

std::shared_ptr<Mesh> Rock(const RockDef& def);

}  // namespace Vantoro::Engine::Procedural
