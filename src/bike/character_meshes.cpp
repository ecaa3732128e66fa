#include "bike/character_meshes.h"

#include "engine/assets/template_fields.h"
#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;

std::vector<Ref<SceneObject>> CharacterMeshes::SourcesOf(const TemplateFields& fields, const std::string& name) {
    std::vector<Ref<SceneObject>> sources;
    for (SceneObject* object : fields.Objects(name)) sources.emplace_back(object);
    return sources;
}

std::vector<std::shared_ptr<Mesh>> CharacterMeshes::MeshesOf(const std::vector<Ref<SceneObject>>& sources,
                                                             const std::string& name) {
    std::vector<std::shared_ptr<Mesh>> meshes;
    for (const auto& ref : sources) {
        SceneObject* object = ref.get();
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
    if (fields.Has("helmetMeshes")) helmetSources_ = SourcesOf(fields, "helmetMeshes");
    if (fields.Has("bodyMeshes")) bodySources_ = SourcesOf(fields, "bodyMeshes");
    if (fields.Has("pantsMeshes")) pantsSources_ = SourcesOf(fields, "pantsMeshes");
}

void CharacterMeshes::Awake() {
    if (!helmetSources_.empty()) helmetMeshes = MeshesOf(helmetSources_, "helmetMeshes");
    if (!bodySources_.empty()) bodyMeshes = MeshesOf(bodySources_, "bodyMeshes");
    if (!pantsSources_.empty()) pantsMeshes = MeshesOf(pantsSources_, "pantsMeshes");
}

}  // namespace Vantoro::Gameplay::Bike
