/*
 * Builds Bullet shapes from a shared triangle list: a convex hull of the points, or a tree of
 * triangles obtained from MeshColliderShapeCache. ValidMesh guards both CreateShape and Volume, so
 * the code behind them relies on whole triangles with indices in range. A mesh is replaced, not
 * edited, because others may share it; the field readers therefore assemble a new TriangleMesh
 * each time.
 */
#include "engine/physics/mesh_collider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/assets/component_fields.h"
#include "engine/physics/bullet_convert.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine {
void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    mesh_ = std::move(mesh);
    // The old tree was built from the old mesh. SetConvex keeps its tree, as the triangles stay
    // the same there.
    tree_.reset();
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

bool MeshCollider::ValidMesh() const {
    if (!mesh_ || mesh_->vertices.empty() || mesh_->indices.size() < 3 || mesh_->indices.size() % 3 != 0) return false;
    for (std::uint32_t index : mesh_->indices)
        if (index >= mesh_->vertices.size()) return false;
    return true;
}

float MeshCollider::Volume(Vec3 scale) const {
    if (!ValidMesh()) return 0.0f;
    double sixTimesVolume = 0.0;
    const auto& v = mesh_->vertices;
    const auto& idx = mesh_->indices;
    // Each triangle spans a tetrahedron with the local origin, and this product is six times its
    // signed volume. For a corner tetrahedron with unit edges, the three faces through the origin
    // add 0 and the slanted one adds 1, giving 1/6. Taking the absolute value at the end makes
    // winding and mirrored scales irrelevant.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
        sixTimesVolume += glm::dot(v[idx[i]] * scale, glm::cross(v[idx[i + 1]] * scale, v[idx[i + 2]] * scale));
    return static_cast<float>(std::fabs(sixTimesVolume) / 6.0);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vec3 scale, bool simulated) const {
    if (!ValidMesh()) {
        Log::Error("MeshCollider::CreateShape", "'{}' has no mesh or its indices are not whole triangles of its vertices",
                   sceneObject().name());
        return nullptr;
    }
    return simulated || convex_ ? CreateHull(scale) : CreateTriangles(scale);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateHull(Vec3 scale) const {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounding box update, which then runs once after the loop instead
    // of for each point.
    for (Vec3 v : mesh_->vertices) hull->addPoint(ToBullet(v * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.005f);
    return hull;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateTriangles(Vec3 scale) const {
    tree_ = MeshColliderShapeCache::Global().TreeFor(mesh_, scale);
    return MeshColliderShapeCache::ShapeOver(tree_);
}

void MeshCollider::DeclareFields(FieldList<MeshCollider>& f) {
    f.Include(&Collider::DeclareFields);
    f.Field("convex", &MeshCollider::convex_, "Collides as the hull of its points, so it may move");
    f.Custom("vertices", "a list of numbers, x y z per point", "The mesh's points in local space",
             [](MeshCollider& m, const nlohmann::json& value) {
                 std::vector<float> flat;
                 if (std::string problem = FieldParse::Read(value, flat); !problem.empty()) return problem;
                 if (flat.size() % 3 != 0) return std::string("the number of coordinates is not a multiple of 3");
                 auto mesh = std::make_shared<TriangleMesh>();
                 for (std::size_t i = 0; i < flat.size(); i += 3) mesh->vertices.emplace_back(flat[i], flat[i + 1], flat[i + 2]);
                 // The new mesh has no indices yet, so ValidMesh fails until those are read as
                 // well.
                 m.mesh_ = std::move(mesh);
                 return std::string{};
             });
    // After the points, which the indices must stay inside.
    f.Custom("indices", "a list of point indices, three per triangle", "The mesh's triangles",
             [](MeshCollider& m, const nlohmann::json& value) {
                 const std::size_t count = m.mesh_ ? m.mesh_->vertices.size() : 0;
                 if (!value.is_array() || value.size() % 3 != 0)
                     return FieldParse::WrongType("a list of point indices, three per triangle", value);
                 auto mesh = std::make_shared<TriangleMesh>();
                 if (m.mesh_) mesh->vertices = m.mesh_->vertices;
                 for (const auto& index : value) {
                     // With 4 points, index 3 passes and 4 is refused. The comparison uses 64
                     // bits, so a huge index cannot wrap into range when narrowed. A refusal
                     // leaves mesh_ as it was.
                     if (!index.is_number_unsigned() || index.get<std::uint64_t>() >= count)
                         return fmt::format("index {} names no point (there are {})", FieldParse::Describe(index), count);
                     mesh->indices.push_back(index.get<std::uint32_t>());
                 }
                 m.mesh_ = std::move(mesh);
                 return std::string{};
             });
}

}  // namespace Vantoro::Engine
