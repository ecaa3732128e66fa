#pragma once
// The triangles of a generated mesh in the form a MeshCollider takes: the same corners and
// winding, with the per-face copies of each corner welded into one vertex, so the collider is the
// render surface exactly.
#include <memory>

#include "engine/physics/triangle_mesh.h"
#include "engine/render/mesh.h"

namespace Vantoro::Engine::Procedural {

std::shared_ptr<TriangleMesh> ColliderTriangles(const Mesh& mesh);

}  // namespace Vantoro::Engine::Procedural
