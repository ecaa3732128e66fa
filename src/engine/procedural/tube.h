#pragma once
// A round tube along a polyline: bike frames, pipes, rails. Corners are mitred, so each straight
// run keeps the full radius.
#include <memory>
#include <vector>

#include "engine/math/math_types.h"
#include "engine/procedural/flat_mesh_builder.h"
#include "engine/render/mesh.h"

namespace Vantoro::Engine::Procedural {

struct TubeDef {
    std::vector<Vec3> points;
    float radius = 0.05f;
    int sides = 8;
    bool capped = true;       // open ends show the inside, for tubes that end inside something
    bool closedLoop = false;  // the last point joins the first
};

FlatMeshBuilder TubeSurface(const TubeDef& def);
std::shared_ptr<Mesh> Tube(const TubeDef& def);

}  // namespace Vantoro::Engine::Procedural
