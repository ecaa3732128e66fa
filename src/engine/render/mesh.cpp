/*
 * Builds and stores triangle geometry. The primitive factories compute corner points and feed them
 * to AddFlatQuad and AddFlatTriangle, which fix the winding, append unshared vertices and grow the
 * bounds. SetGeometry, by contrast, replaces everything at once after checking it. Methods that
 * edit existing geometry run a pending build first, while SetGeometry and Clear discard it. A
 * pending build is detached before it runs, so it can call these methods on the same mesh without
 * starting itself again.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {

constexpr float TAU = glm::two_pi<float>();

Vec3 OnCircleYZ(float angle, float radius) { return {0.0f, std::cos(angle) * radius, std::sin(angle) * radius}; }
Vec3 OnCircleXZ(float angle, float radius) { return {std::cos(angle) * radius, 0.0f, std::sin(angle) * radius}; }

// A point of a sphere-like surface: latitude from -pi/2 (bottom) to pi/2, longitude around y.
Vec3 OnSphere(float latitude, float longitude, float radius) {
    return {std::cos(latitude) * std::cos(longitude) * radius, std::sin(latitude) * radius,
            std::cos(latitude) * std::sin(longitude) * radius};
}

// A capsule (or sphere when halfCylinder is 0): latitude rows of a sphere, the lower half pushed
// down and the upper half up by halfCylinder, the equator row doubled to make the straight wall.
// Rows at the poles collapse to points; their degenerate triangles drop out.
void AddRoundedColumn(Mesh& mesh, float radius, float halfCylinder, int segments) {
    // The ring count is half the segment count, since latitude covers half the angle that
    // longitude does; the minimum of 2 gives at least one row between the poles.
    const int rings = std::max(2, segments / 2);
    struct Row {
        float latitude;
        float shift;
    };
    std::vector<Row> rows;
    for (int r = 0; r <= rings; ++r) {
        const float latitude = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        // With 16 segments there are 8 rings, so r = 4 is the equator and goes in twice, making 10
        // rows. The band between the twins is the capsule's wall; for a sphere they coincide and
        // AddFlatTriangle drops the band.
        if (2 * r == rings) {
            rows.push_back({0.0f, -halfCylinder});
            rows.push_back({0.0f, halfCylinder});
        } else {
            rows.push_back({latitude, 2 * r < rings ? -halfCylinder : halfCylinder});
        }
    }
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        const Row lo = rows[r], hi = rows[r + 1];
        // The reference point for the winding lies on the axis: at the centre of the lower cap, at
        // the origin for the wall, or at the centre of the upper cap.
        const Vec3 inside(0.0f, glm::clamp((lo.shift + hi.shift) * 0.5f, -halfCylinder, halfCylinder), 0.0f);
        for (int s = 0; s < segments; ++s) {
            const float lon0 = TAU * s / segments, lon1 = TAU * (s + 1) / segments;
            const Vec3 a = OnSphere(lo.latitude, lon0, radius) + Vec3(0, lo.shift, 0);
            const Vec3 b = OnSphere(lo.latitude, lon1, radius) + Vec3(0, lo.shift, 0);
            const Vec3 c = OnSphere(hi.latitude, lon1, radius) + Vec3(0, hi.shift, 0);
            const Vec3 d = OnSphere(hi.latitude, lon0, radius) + Vec3(0, hi.shift, 0);
            mesh.AddFlatQuad(a, b, c, d, inside);
        }
    }
}

// Side and both caps of a y-standing cylinder.
void AddCylinder(Mesh& mesh, float radius, float height, int segments) {
    const Vec3 up(0.0f, height * 0.5f, 0.0f);
    for (int s = 0; s < segments; ++s) {
        const Vec3 p0 = OnCircleXZ(TAU * s / segments, radius), p1 = OnCircleXZ(TAU * (s + 1) / segments, radius);
        // The origin lies behind the side and both caps, so one inside point serves all three.
        mesh.AddFlatQuad(p0 - up, p1 - up, p1 + up, p0 + up, VEC3_ZERO);
        mesh.AddFlatTriangle(up, p0 + up, p1 + up, VEC3_ZERO);
        mesh.AddFlatTriangle(-up, p1 - up, p0 - up, VEC3_ZERO);
    }
}

}  // namespace

void Mesh::SetGeometry(std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec4> colors,
                       std::vector<std::uint32_t> indices) {
    const auto count = positions.size();
    // All checks run before anything is stored, so rejected input leaves the old geometry, and any
    // pending build, as it was.
    if ((!normals.empty() && normals.size() != count) || (!colors.empty() && colors.size() != count)) {
        Log::Error("Mesh::SetGeometry", "{} positions but {} normals and {} colours; geometry ignored", count,
                   normals.size(), colors.size());
        return;
    }
    if (std::any_of(indices.begin(), indices.end(), [count](std::uint32_t i) { return i >= count; })) {
        Log::Error("Mesh::SetGeometry", "an index is past the {} vertices; geometry ignored", count);
        return;
    }
    // A build still pending would otherwise run on the next read and overwrite this geometry.
    pending_ = nullptr;
    positions_ = std::move(positions);
    normals_ = std::move(normals);
    colors_ = std::move(colors);
    indices_ = std::move(indices);
    // Bone indices belong to the old vertices, so SetBoneIndices has to be called again after new
    // geometry is set. The topology is kept.
    boneIndices_.clear();
    closed_ = false;
    Touch();
}

void Mesh::SetBoneIndices(std::vector<int> boneIndices) {
    // Builds first so the count is compared with the real vertices, and so a later build cannot
    // wipe the indices set here.
    Build();
    if (boneIndices.size() != positions_.size()) {
        Log::Error("Mesh::SetBoneIndices", "{} bone indices for {} vertices; ignored", boneIndices.size(), positions_.size());
        return;
    }
    boneIndices_ = std::move(boneIndices);
    Touch();
}

void Mesh::AddFlatTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
    Build();
    Vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    // The length is twice the triangle's area; dividing by one near zero would give a meaningless
    // normal.
    if (length < 1e-12f) return;  // degenerate: nothing to see
    normal /= length;
    // A normal pointing towards the inside point means the winding is reversed. Swapping two
    // corners and negating the normal keeps the two in agreement.
    if (glm::dot(normal, (a + b + c) / 3.0f - inside) < 0.0f) {
        std::swap(b, c);
        normal = -normal;
    }
    const auto base = static_cast<std::uint32_t>(positions_.size());
    for (const Vec3& p : {a, b, c}) {
        positions_.push_back(p);
        normals_.push_back(normal);
    }
    // Once a mesh has colours it needs one per vertex, so the new corners get white, which leaves
    // the material colour unchanged.
    if (!colors_.empty()) colors_.insert(colors_.end(), 3, Vec4(1.0f));
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
    // Grows the bounds by the three corners instead of calling Touch, which would rescan every
    // vertex for each triangle added.
    ++revision_;
    for (const Vec3& p : {a, b, c}) bounds_.Encapsulate(p);
}

void Mesh::AddFlatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside) {
    AddFlatTriangle(a, b, c, inside);
    AddFlatTriangle(a, c, d, inside);
}

void Mesh::Clear() {
    pending_ = nullptr;
    positions_.clear();
    normals_.clear();
    colors_.clear();
    indices_.clear();
    boneIndices_.clear();
    closed_ = false;
    Touch();
}

void Mesh::Touch() {
    ++revision_;
    bounds_ = {};
    for (const Vec3& p : positions_) bounds_.Encapsulate(p);
}

std::shared_ptr<Mesh> Mesh::Box(Vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    const Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vec3 n(0.0f), u(0.0f), v(0.0f);
            // n reaches from the centre to the face, u and v span it. For size (2, 4, 6), axis 0
            // and side 1 these are (1, 0, 0), (0, 2, 0) and (0, 0, 3), so the corners are (1, ±2,
            // ±3).
            n[axis] = side * h[axis];
            u[(axis + 1) % 3] = h[(axis + 1) % 3];
            v[(axis + 2) % 3] = h[(axis + 2) % 3];
            mesh->AddFlatQuad(n - u - v, n + u - v, n + u + v, n - u + v, VEC3_ZERO);
        }
    }
    mesh->closed_ = true;
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments) {
    auto mesh = std::make_shared<Mesh>();
    AddRoundedColumn(*mesh, radius, 0.0f, std::max(segments, 4));
    mesh->closed_ = true;
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    const int even = std::max(4, segments + segments % 2);  // an even ring count puts a seam at the equator
    // The height includes both caps: radius 0.5 and height 2 leave a half wall of 0.5. A height
    // below the diameter gives a sphere.
    AddRoundedColumn(*mesh, radius, std::max(0.0f, height * 0.5f - radius), even);
    mesh->closed_ = true;
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    AddCylinder(*mesh, radius, height, std::max(segments, 3));
    mesh->closed_ = true;
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Wheel(float radius, float tyreRadius, int segments, int tyreSegments) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    tyreSegments = std::max(tyreSegments, 3);
    // A point on the tyre: s steps around the wheel, t around the tube. The radius runs to the
    // tube's centre, so 0.5 with a tyre radius of 0.12 reaches from 0.38 to 0.62.
    auto surface = [&](int s, int t) {
        const float around = TAU * s / segments, tube = TAU * t / tyreSegments;
        const Vec3 core = OnCircleYZ(around, radius);
        return core + glm::normalize(core) * (std::cos(tube) * tyreRadius) + VEC3_RIGHT * (std::sin(tube) * tyreRadius);
    };
    for (int s = 0; s < segments; ++s) {
        // The inside point is the tube's centre midway along this segment. The wheel's own centre
        // would not do, because faces on the inner side of the ring must point towards it.
        const Vec3 core = OnCircleYZ(TAU * (s + 0.5f) / segments, radius);
        for (int t = 0; t < tyreSegments; ++t)
            mesh->AddFlatQuad(surface(s, t), surface(s + 1, t), surface(s + 1, t + 1), surface(s, t + 1), core);
    }
    mesh->closed_ = true;
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Plane(Vec2 size) {
    auto mesh = std::make_shared<Mesh>();
    const float x = size.x * 0.5f, z = size.y * 0.5f;
    // The plane has no inside, so a point below it makes the face look up. As listed, the corners
    // give a normal of -y, which AddFlatTriangle flips to +y.
    mesh->AddFlatQuad({-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {0.0f, -1.0f, 0.0f});
    return mesh;
}

}  // namespace Vantoro::Engine
