/*
 * Gathers loose triangles, three corners and one colour each, and expands them into mesh arrays
 * with a normal and an index per corner. Every triangle enters through AddTriangle or is copied
 * from another builder, so the degenerate test there covers all of them. Building leaves the
 * builder unchanged, so it can go on collecting afterwards.
 */
#include "engine/procedural/flat_mesh_builder.h"

#include <glm/geometric.hpp>

namespace Vantoro::Engine::Procedural {
namespace {

// Twice the area below which a triangle counts as degenerate: far below any visible face, far above
// the rounding of points that coincide on an axis.
constexpr float MIN_DOUBLE_AREA = 1e-9f;

}  // namespace

void FlatMeshBuilder::AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
    if (glm::length(glm::cross(b - a, c - a)) < MIN_DOUBLE_AREA) return;
    corners_.insert(corners_.end(), {a, b, c});
    // Pushed only for kept triangles, so that colours_ stays at one entry per three corners;
    // BuildInto relies on that.
    colors_.push_back(color_);
}

void FlatMeshBuilder::SetColor(Vec4 color) {
    color_ = color;
    colored_ = true;
}

void FlatMeshBuilder::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void FlatMeshBuilder::AddTriangleFacingAway(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
    // A negative dot product means the normal points towards `inside`; swapping two corners
    // reverses it.
    if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside) < 0.0f) std::swap(b, c);
    AddTriangle(a, b, c);
}

void FlatMeshBuilder::AddQuadFacingAway(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside) {
    AddTriangleFacingAway(a, b, c, inside);
    AddTriangleFacingAway(a, c, d, inside);
}

void FlatMeshBuilder::Append(const FlatMeshBuilder& other) {
    corners_.insert(corners_.end(), other.corners_.begin(), other.corners_.end());
    colors_.insert(colors_.end(), other.colors_.begin(), other.colors_.end());
    // Triangles from a builder without colours carry the default white, so the mix still has a
    // colour for every triangle.
    colored_ = colored_ || other.colored_;
}

void FlatMeshBuilder::Flip() {
    // Swapping the second and third corner reverses the winding, and with it the normal BuildInto
    // derives.
    for (std::size_t i = 0; i + 2 < corners_.size(); i += 3) std::swap(corners_[i + 1], corners_[i + 2]);
}

double FlatMeshBuilder::SignedVolume6() const {
    double sum = 0.0;
    for (std::size_t i = 0; i + 2 < corners_.size(); i += 3) {
        const glm::dvec3 a(corners_[i]), b(corners_[i + 1]), c(corners_[i + 2]);
        sum += glm::dot(a, glm::cross(b, c));
    }
    return sum;
}

std::shared_ptr<Mesh> FlatMeshBuilder::Build() const {
    auto mesh = std::make_shared<Mesh>();
    BuildInto(*mesh);
    return mesh;
}

void FlatMeshBuilder::BuildInto(Mesh& mesh) const {
    std::vector<Vec3> normals;
    normals.reserve(corners_.size());
    std::vector<std::uint32_t> indices(corners_.size());
    for (std::size_t i = 0; i + 2 < corners_.size(); i += 3) {
        // The cross product has a usable length here because AddTriangle dropped the triangles
        // where it is nearly zero.
        const Vec3 n = glm::normalize(glm::cross(corners_[i + 1] - corners_[i], corners_[i + 2] - corners_[i]));
        normals.insert(normals.end(), 3, n);
    }
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint32_t>(i);
    std::vector<Vec4> colors;
    if (colored_)
        for (const Vec4& c : colors_) colors.insert(colors.end(), 3, c);
    mesh.SetTopology(MeshTopology::Triangles);
    mesh.SetGeometry(corners_, std::move(normals), std::move(colors), std::move(indices));
}

}  // namespace Vantoro::Engine::Procedural
