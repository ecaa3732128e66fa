/*
 * Makes a boulder from an icosahedron. Rock subdivides the unit sphere, scales each point along
 * its own direction by noise sampled at that direction, and only then emits triangles. Faces share
 * points by index, so a displaced point moves in all its faces and no cracks open.
 */
#include "engine/procedural/rock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/procedural/flat_mesh_builder.h"

namespace Vantoro::Engine::Procedural {
namespace {

struct Icosphere {
    std::vector<Vec3> points;
    std::vector<std::array<int, 3>> faces;
};

Icosphere Icosahedron() {
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    Icosphere s;
    for (Vec3 p : {Vec3(-1, t, 0), Vec3(1, t, 0), Vec3(-1, -t, 0), Vec3(1, -t, 0), Vec3(0, -1, t), Vec3(0, 1, t),
                   Vec3(0, -1, -t), Vec3(0, 1, -t), Vec3(t, 0, -1), Vec3(t, 0, 1), Vec3(-t, 0, -1), Vec3(-t, 0, 1)})
        s.points.push_back(glm::normalize(p));
    s.faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
               {11, 10, 2}, {10, 7, 6}, {7, 1, 8},   {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
               {3, 8, 9},  {4, 9, 5},  {2, 4, 11},  {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    return s;
}

void Subdivide(Icosphere& s) {
    // Keyed by the edge's two indices in ascending order, so both faces on an edge get the same
    // new point instead of a copy each.
    std::map<std::pair<int, int>, int> middles;
    auto middle = [&](int a, int b) {
        const auto key = std::minmax(a, b);
        const auto found = middles.find(key);
        if (found != middles.end()) return found->second;
        // The middle of a chord lies inside the sphere, so it is pushed back out to unit length.
        s.points.push_back(glm::normalize(s.points[a] + s.points[b]));
        return middles[key] = static_cast<int>(s.points.size()) - 1;
    };
    std::vector<std::array<int, 3>> faces;
    for (const auto& f : s.faces) {
        const int ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
        // Three corner triangles and the middle one, each keeping the parent's winding.
        faces.insert(faces.end(), {{f[0], ab, ca}, {f[1], bc, ab}, {f[2], ca, bc}, {ab, bc, ca}});
    }
    s.faces = std::move(faces);
}

// Integer hashing rather than a library random engine: the rock must not change with the
// standard library's distributions.
float Lattice(int x, int y, int z, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1u;
    for (int v : {x, y, z}) {
        h ^= static_cast<std::uint32_t>(v) + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
    }
    // The low 16 bits, 0 to 65535, map onto -1 to 1.
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

float ValueNoise(Vec3 p, std::uint32_t seed) {
    // A plain cast would turn -0.3 into cell 0; floor gives cell -1 with an offset of 0.7.
    const Vec3 cell = glm::floor(p), f = p - cell;
    // Smoothstep weights have zero slope at cell borders, so the noise shows no creases there.
    const Vec3 w = f * f * (3.0f - 2.0f * f);
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y), z = static_cast<int>(cell.z);
    auto corner = [&](int dx, int dy, int dz) { return Lattice(x + dx, y + dy, z + dz, seed); };
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    const float x00 = lerp(corner(0, 0, 0), corner(1, 0, 0), w.x), x10 = lerp(corner(0, 1, 0), corner(1, 1, 0), w.x);
    const float x01 = lerp(corner(0, 0, 1), corner(1, 0, 1), w.x), x11 = lerp(corner(0, 1, 1), corner(1, 1, 1), w.x);
    return lerp(lerp(x00, x10, w.y), lerp(x01, x11, w.y), w.z);
}

// Two octaves, in -1..1.
float RockNoise(Vec3 direction, std::uint32_t seed) {
    // The weights 2 and 1 add up to 3, so the division keeps the range. The finer octave uses
    // another seed to get its own lattice values.
    return (ValueNoise(direction * 1.7f, seed) * 2.0f + ValueNoise(direction * 3.9f, seed + 1u)) / 3.0f;
}

}  // namespace

std::shared_ptr<Mesh> Rock(const RockDef& def) {
    Icosphere sphere = Icosahedron();
    // Each pass turns one face into four: 20 faces become 5120 at the limit of 4.
    for (int i = 0; i < std::clamp(def.subdivisions, 0, 4); ++i) Subdivide(sphere);
    const float radius = std::max(def.radius, 1e-3f), roughness = std::clamp(def.roughness, 0.0f, 0.9f);
    std::vector<Vec3> surface;
    // With roughness at most 0.9 the factor stays around 0.1 or above, so no point reaches or
    // crosses the centre.
    for (Vec3 d : sphere.points) surface.push_back(d * radius * (1.0f + roughness * RockNoise(d, def.seed)));
    // Every point stays on its own ray from the centre, so the rock is star-shaped about it.
    FlatMeshBuilder out;
    for (const auto& f : sphere.faces) out.AddTriangleFacingAway(surface[f[0]], surface[f[1]], surface[f[2]], VEC3_ZERO);
    return out.Build();
}

}  // namespace Vantoro::Engine::Procedural
