#pragma once
// A collider from a runtime triangle list. Static and kinematic owners collide with the triangles
// themselves; a simulated body (or `convex`) uses the convex hull of the vertices, since Bullet
// cannot simulate a moving triangle soup. The triangles' tree is shared with every collider of the
// same triangle list at the same scale (see MeshColliderShapeCache): a mesh given to SetMesh is
// never changed afterwards, a changed one is a new mesh.
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider_shape_cache.h"
#include "engine/physics/triangle_mesh.h"

namespace Vantoro::Engine {

class MeshCollider : public Collider {
public:
    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

    static void DeclareFields(FieldList<MeshCollider>& f);
    std::string_view TypeName() const override { return "MeshCollider"; }
    // Volume of the closed surface (divergence theorem); an open surface gives an approximate value.
    float Volume(Vec3 scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale, bool simulated) const override;

private:
    bool ValidMesh() const;
    std::unique_ptr<btCollisionShape> CreateHull(Vec3 scale) const;
    std::unique_ptr<btCollisionShape> CreateTriangles(Vec3 scale) const;

    std::shared_ptr<const TriangleMesh> mesh_;
    bool convex_ = false;
    // The tree of the last triangle shape, kept while the collider leaves the world and comes back
    // (a change of the layer rules puts every collider back), so a tree no other collider shares
    // is not built again.
    mutable std::shared_ptr<const MeshColliderShapeCache::Tree> tree_;
};

}  // namespace Vantoro::Engine
