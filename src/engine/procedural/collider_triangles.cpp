/*
 * Turns a triangle mesh into welded vertices and indices by looking up each corner's position in a
 * hash map, keeping the triangle order. Only equal positions merge; there is no tolerance. Other
 * topologies give an empty result, not null.
 */
#include "engine/procedural/collider_triangles.h"

#include <bit>
#include <cstdint>
#include <unordered_map>

namespace Vantoro::Engine::Procedural {
namespace {

struct PositionHash {
    std::size_t operator()(const Vec3& p) const {
        std::size_t h = 0;
        // Equal keys must hash equally, and -0 equals +0 although their bits differ; adding +0
        // makes the bits agree.
        for (int i = 0; i < 3; ++i) h = h * 0x9E3779B97F4A7C15ull + std::bit_cast<std::uint32_t>(p[i] + 0.0f);
        return h;
    }
};

}  // namespace

std::shared_ptr<TriangleMesh> ColliderTriangles(const Mesh& mesh) {
    auto out = std::make_shared<TriangleMesh>();
    if (mesh.topology() != MeshTopology::Triangles) return out;
    std::unordered_map<Vec3, std::uint32_t, PositionHash> welded;
    const auto& positions = mesh.positions();
    out->indices.reserve(mesh.indices().size());
    for (std::uint32_t index : mesh.indices()) {
        const Vec3 p = positions[index] + Vec3(0.0f);  // -0 and +0 weld together
        const auto [it, added] = welded.try_emplace(p, static_cast<std::uint32_t>(out->vertices.size()));
        if (added) out->vertices.push_back(p);
        out->indices.push_back(it->second);
    }
    return out;
}

}  // namespace Vantoro::Engine::Procedural
