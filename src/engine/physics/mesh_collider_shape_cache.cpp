#include "engine/physics/mesh_collider_shape_cache.h"

#include <algorithm>
#include <bit>

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet_convert.h"

namespace Vantoro::Engine {

struct MeshColliderShapeCache::Tree {
    std::shared_ptr<const TriangleMesh> source;
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btOptimizedBvh> bvh;
};

namespace {

// Built as a shape building its own tree would be: the bounds worked out over the triangles with
// no margin, then the tree quantized to them. The bounds are stored with the triangles, so the
// shapes made over them read the same values instead of walking every triangle again.
std::shared_ptr<MeshColliderShapeCache::Tree> Build(const std::shared_ptr<const TriangleMesh>& mesh, Vec3 scale) {
    auto tree = std::make_shared<MeshColliderShapeCache::Tree>();
    tree->source = mesh;
    tree->triangles = std::make_unique<btTriangleMesh>(true, false);
    const auto& v = mesh->vertices;
    const auto& idx = mesh->indices;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
        tree->triangles->addTriangle(ToBullet(v[idx[i]] * scale), ToBullet(v[idx[i + 1]] * scale),
                                     ToBullet(v[idx[i + 2]] * scale));
    const btBvhTriangleMeshShape measure(tree->triangles.get(), true, false);
    tree->triangles->setPremadeAabb(measure.getLocalAabbMin(), measure.getLocalAabbMax());
    tree->bvh = std::make_unique<btOptimizedBvh>();
    tree->bvh->build(tree->triangles.get(), true, measure.getLocalAabbMin(), measure.getLocalAabbMax());
    return tree;
}

// Keeps the shared tree alive as long as the shape that reads it.
struct HeldTree {
    std::shared_ptr<const MeshColliderShapeCache::Tree> tree;
};

class SharedTreeShape : private HeldTree, public btBvhTriangleMeshShape {
public:
    explicit SharedTreeShape(std::shared_ptr<const MeshColliderShapeCache::Tree> shared)
        : HeldTree{std::move(shared)}, btBvhTriangleMeshShape(tree->triangles.get(), true, false) {
        setOptimizedBvh(tree->bvh.get());
    }
};

}  // namespace

MeshColliderShapeCache& MeshColliderShapeCache::Global() {
    static MeshColliderShapeCache cache;
    return cache;
}

std::shared_ptr<const MeshColliderShapeCache::Tree> MeshColliderShapeCache::TreeFor(
    const std::shared_ptr<const TriangleMesh>& mesh, Vec3 scale) {
    const Key key{mesh.get(), std::bit_cast<std::uint32_t>(scale.x), std::bit_cast<std::uint32_t>(scale.y),
                  std::bit_cast<std::uint32_t>(scale.z)};
    std::lock_guard lock(mutex_);
    if (auto cached = trees_[key].lock()) return cached;
    std::shared_ptr<const Tree> tree = Build(mesh, scale);
    trees_[key] = tree;
    if (trees_.size() > sweepAt_) {
        std::erase_if(trees_, [](const auto& entry) { return entry.second.expired(); });
        sweepAt_ = std::max<std::size_t>(64, trees_.size() * 2);
    }
    return tree;
}

std::unique_ptr<btCollisionShape> MeshColliderShapeCache::ShapeOver(std::shared_ptr<const Tree> tree) {
    auto shape = std::make_unique<SharedTreeShape>(std::move(tree));
    shape->setMargin(0.01f);
    return shape;
}

}  // namespace Vantoro::Engine
