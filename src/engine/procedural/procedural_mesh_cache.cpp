/*
 * Looks up a mesh or its collider by key and builds it only when no live copy remains. Both
 * lookups take the same steps under one mutex: try the weak reference, build on a miss, sweep out
 * dead entries, store the new one.
 */
#include "engine/procedural/procedural_mesh_cache.h"

#include "engine/procedural/collider_triangles.h"

namespace Vantoro::Engine::Procedural {

ProceduralMeshCache& ProceduralMeshCache::Global() {
    static ProceduralMeshCache cache;
    return cache;
}

template <typename T>
void ProceduralMeshCache::DropExpired(std::map<std::string, std::weak_ptr<T>>& entries) {
    std::erase_if(entries, [](const auto& entry) { return entry.second.expired(); });
}

std::shared_ptr<Mesh> ProceduralMeshCache::MeshFor(const std::string& key, const MeshRecipe& recipe) {
    std::lock_guard lock(mutex_);
    if (auto cached = meshes_[key].lock()) return cached;
    // The lock is still held here, so a recipe must not call back into this cache: std::mutex is
    // not recursive.
    auto mesh = recipe();
    DropExpired(meshes_);
    meshes_[key] = mesh;
    return mesh;
}

std::shared_ptr<const TriangleMesh> ProceduralMeshCache::ColliderFor(const std::string& key, const Mesh& mesh) {
    std::lock_guard lock(mutex_);
    if (auto cached = colliders_[key].lock()) return cached;
    std::shared_ptr<const TriangleMesh> triangles = ColliderTriangles(mesh);
    DropExpired(colliders_);
    colliders_[key] = triangles;
    return triangles;
}

}  // namespace Vantoro::Engine::Procedural
