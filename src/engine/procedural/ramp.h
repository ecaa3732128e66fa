#pragma once
// Ramps standing on y = 0, centred on x and z, rising towards +z; depth runs along x.
#include <memory>

#include "engine/math/math_types.h"
#include "engine/render/mesh.h"

namespace Vantoro::Engine::Procedural {

struct WedgeDef {
    float length = 2.0f;  // along z
    float height = 1.0f;
    float depth = 1.0f;   // along x
    float bevel = 0.0f;   // chamfer of the side edges; clamped to what the profile can take
};

// A quarter-pipe kicker: a concave curve of `radius` rising through `sweepDegrees` (up to 90),
// filled down to the ground, with a flat top `thickness` long behind the lip.
struct KickerDef {
    float radius = 2.0f;
    float sweepDegrees = 60.0f;
    float width = 1.0f;      // along x
    float thickness = 0.2f;
    int segments = 8;
};

std::shared_ptr<Mesh> Wedge(const WedgeDef& def);
std::shared_ptr<Mesh> Kicker(const KickerDef& def);
// A side profile in (z, y) extruded `depth` along x, centred on x = 0.
std::shared_ptr<Mesh> ExtrudeProfile(const std::vector<Vec2>& profile, float depth, float bevel = 0.0f);

}  // namespace Vantoro::Engine::Procedural
