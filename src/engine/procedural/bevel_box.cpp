/*
 * Builds a convex rounded box from three kinds of pieces: flat faces, edge strips and corner
 * patches, all derived from one inner box and one radius. The pieces go into a single flat-shaded
 * builder and meet without gaps because they sample the same directions. The box surrounds the
 * origin, so each piece is wound by facing it away from there instead of by tracking signs.
 */
#include "engine/procedural/bevel_box.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/procedural/flat_mesh_builder.h"

namespace Vantoro::Engine::Procedural {
namespace {

Vec3 Axis(int axis, float length) {
    Vec3 v(0.0f);
    v[axis] = length;
    return v;
}

// The rounding is the inner box grown by a sphere of radius r. Edge arcs and corner patches use
// the same directions, normalize((n - k) * a + k * b), so neighbouring pieces share their points.
struct Rounding {
    Vec3 inner;
    float radius;
    int segments;

    Vec3 Point(Vec3 corner, Vec3 direction) const { return corner + glm::normalize(direction) * radius; }

    void AddFaces(FlatMeshBuilder& out) const {
        for (int a = 0; a < 3; ++a)
            for (float s : {-1.0f, 1.0f}) {
                const int b = (a + 1) % 3, c = (a + 2) % 3;
                // The face lies `radius` outside the inner box but spans only the inner box's
                // extent, so its borders are where the edge strips start (k = 0).
                const Vec3 n = Axis(a, s * (inner[a] + radius)), u = Axis(b, inner[b]), v = Axis(c, inner[c]);
                out.AddQuadFacingAway(n - u - v, n + u - v, n + u + v, n - u + v, VEC3_ZERO);
            }
    }

    void AddEdges(FlatMeshBuilder& out) const {
        for (int a = 0; a < 3; ++a) {
            const int b = (a + 1) % 3, c = (a + 2) % 3;
            for (float sa : {-1.0f, 1.0f})
                for (float sb : {-1.0f, 1.0f}) {
                    const Vec3 centre = Axis(a, sa * inner[a]) + Axis(b, sb * inner[b]), along = Axis(c, inner[c]);
                    for (int k = 0; k < segments; ++k) {
                        // The direction turns from axis a to axis b in whole-number steps: two
                        // segments give (2, 0), (1, 1) and (0, 2), which Point normalizes.
                        const Vec3 d0 = Axis(a, sa * (segments - k)) + Axis(b, sb * k);
                        const Vec3 d1 = Axis(a, sa * (segments - k - 1)) + Axis(b, sb * (k + 1));
                        out.AddQuadFacingAway(Point(centre - along, d0), Point(centre - along, d1),
                                              Point(centre + along, d1), Point(centre + along, d0), VEC3_ZERO);
                    }
                }
        }
    }

    void AddCorners(FlatMeshBuilder& out) const {
        const int n = segments;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f}) {
                    const Vec3 sign(sx, sy, sz), corner = inner * sign;
                    // The three weights add up to n, so they walk a triangular grid over the
                    // octant. On its border one weight is 0, which leaves the directions of an
                    // edge strip.
                    auto at = [&](int i, int j) {
                        return Point(corner, Vec3(static_cast<float>(n - i - j), static_cast<float>(i), static_cast<float>(j)) * sign);
                    };
                    for (int i = 0; i < n; ++i)
                        for (int j = 0; i + j < n; ++j) {
                            out.AddTriangleFacingAway(at(i, j), at(i + 1, j), at(i, j + 1), VEC3_ZERO);
                            // Fills the gap between neighbouring grid triangles; the last one in
                            // each row has none. Three segments give 6 + 3 = 9 triangles per
                            // corner, one segment a single chamfer.
                            if (i + j + 1 < n) out.AddTriangleFacingAway(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), VEC3_ZERO);
                        }
                }
    }
};

}  // namespace

std::shared_ptr<Mesh> BevelBox(const BevelBoxDef& def) {
    const Vec3 half = glm::max(def.size, Vec3(1e-4f)) * 0.5f;
    // Staying below the smallest half side keeps the inner box positive: a side of 0.5 allows a
    // radius of at most 0.245.
    const float radius = std::clamp(def.bevel, 0.0f, std::min({half.x, half.y, half.z}) * 0.98f);
    if (radius <= 0.0f) return Mesh::Box(half * 2.0f);
    const Rounding rounding{half - radius, radius, std::clamp(def.bevelSegments, 1, 3)};
    FlatMeshBuilder out;
    rounding.AddFaces(out);
    rounding.AddEdges(out);
    rounding.AddCorners(out);
    return out.Build();
}

}  // namespace Vantoro::Engine::Procedural
