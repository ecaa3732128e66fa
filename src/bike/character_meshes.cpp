#include "bike/character_meshes.h"

#include "engine/assets/template_fields.h"
#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;

std::vector<std::shared_ptr<Mesh>> CharacterMeshes::MeshesOf(const TemplateFields& fields, const std::string& name) {
    std::vector<std::shared_ptr<Mesh>> meshes;
    for (SceneObject* object : fields.Objects(name)) {
        std::shared_ptr<Mesh> mesh;
        if (object) {
            if (auto* renderer = object->GetComponent<MeshRenderer>()) mesh = renderer->mesh();
            else if (auto* skinned = object->GetComponent<SkinnedMeshRenderer>()) mesh = skinned->sharedMesh();
        }
        if (!mesh) Log::Error("CharacterMeshes::MeshesOf", "an entry of {} holds no mesh", name);
        meshes.push_back(std::move(mesh));
    }
    return meshes;
}

void CharacterMeshes::ApplyFields(const TemplateFields& fields) {
    if (fields.Has("helmetMeshes")) helmetMeshes = MeshesOf(fields, "helmetMeshes");
    if (fields.Has("bodyMeshes")) bodyMeshes = MeshesOf(fields, "bodyMeshes");
    if (fields.Has("pantsMeshes")) pantsMeshes = MeshesOf(fields, "pantsMeshes");
}

}  // namespace Vantoro::Gameplay::Bike
