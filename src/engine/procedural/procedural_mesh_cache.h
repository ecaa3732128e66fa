#pragma once
// Generated meshes shared by definition: a template placed 150 times builds its mesh once. Entries
// hold weak references, so a mesh no object uses any more is freed and built again on next use.
// Shared meshes must not be edited by their users.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/physics/triangle_mesh.h"
#include "engine/procedural/shape_table.h"
#include "engine/render/mesh.h"

namespace Vantoro::Engine::Procedural {

class ProceduralMeshCache {
public:
    static ProceduralMeshCache& Global();

    std::shared_ptr<Mesh> MeshFor(const std::string& key, const MeshRecipe& recipe);
    // The collider triangles of the mesh cached under `key`.
    std::shared_ptr<const TriangleMesh> ColliderFor(const std::string& key, const Mesh& mesh);

private:
    template <typename T>
    static void DropExpired(std::map<std::string, std::weak_ptr<T>>& entries);

    std::mutex mutex_;  // templates may be instantiated from asset-loading threads
    std::map<std::string, std::weak_ptr<Mesh>> meshes_;
    std::map<std::string, std::weak_ptr<const TriangleMesh>> colliders_;
};

}  // namespace Vantoro::Engine::Procedural
