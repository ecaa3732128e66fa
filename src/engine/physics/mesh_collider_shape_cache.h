#pragma once
// Bullet's triangle trees shared by the mesh colliders of one triangle list at one scale: a piece
// placed 150 times, or a collider put back into the world as the layer rules change, sorts its
// triangles once. Each collider still gets a shape object of its own (its margin and owner are its
// own); only the scaled triangles and their tree are shared, and neither changes once built, so
// contacts are exactly those of a shape built for itself. The scale is baked into the shared
// triangles and is part of the key: a shape's local scaling stays one (setting it on one shape
// makes that shape build a tree of its own, leaving the shared one as it is).
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "engine/math/math_types.h"
#include "engine/physics/triangle_mesh.h"

class btCollisionShape;

namespace Vantoro::Engine {

class MeshColliderShapeCache {
public:
    // The scaled triangles and their tree; held by every shape made over it.
    struct Tree;

    static MeshColliderShapeCache& Global();

    // The tree of `mesh` at `scale`, built on first use and shared while anything holds it.
    // `mesh` must be whole triangles of its vertices, and must not change afterwards.
    std::shared_ptr<const Tree> TreeFor(const std::shared_ptr<const TriangleMesh>& mesh, Vec3 scale);
    // A static triangle shape of its own over `tree`.
    static std::unique_ptr<btCollisionShape> ShapeOver(std::shared_ptr<const Tree> tree);

private:
    // The mesh by address and the scale by its bits (a negative zero scales differently). A tree
    // holds its mesh, so the address cannot be reused while the entry's tree lives.
    using Key = std::tuple<const TriangleMesh*, std::uint32_t, std::uint32_t, std::uint32_t>;

    std::mutex mutex_;  // templates may be instantiated off the main thread
    std::map<Key, std::weak_ptr<const Tree>> trees_;
    std::size_t sweepAt_ = 64;  // entries of freed trees are dropped when the map grows past this
};

}  // namespace Vantoro::Engine
