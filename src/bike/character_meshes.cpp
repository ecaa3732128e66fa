/*
 * Resolves lists of scene objects into the meshes they hold, one list per outfit part. Setting the
 * fields only stores object references; Awake then reads the meshes through MeshesOf.
 * TakeMissingFrom can fill the lists that are still empty from a rider's outfit.
 */
#include "bike/character_meshes.h"
#include "bike/rider/rider_outfit.h"

#include "engine/platform/log.h"
#include "engine/procedural/procedural_mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;

std::vector<std::shared_ptr<Mesh>> CharacterMeshes::MeshesOf(const MeshSources& sources, const std::string& name) {
    std::vector<std::shared_ptr<Mesh>> meshes;
    for (const auto& ref : sources) {
        SceneObject* object = ref.get();
        std::shared_ptr<Mesh> mesh;
        if (object) {
            // The first component found decides, in the order generated, plain, skinned. An object
            // whose generated mesh is null is not searched further.
            if (auto* generated = object->GetComponent<ProceduralMesh>()) mesh = generated->mesh();
            else if (auto* renderer = object->GetComponent<MeshRenderer>()) mesh = renderer->mesh();
            else if (auto* skinned = object->GetComponent<SkinnedMeshRenderer>()) mesh = skinned->sharedMesh();
        }
        if (!mesh) Log::Error("CharacterMeshes::MeshesOf", "an entry of {} holds no mesh", name);
        // A missing mesh is still pushed as null, because the position in the list is the shop
        // position. Skipping entry 1 of 3 would make item 2 show up as item 1.
        meshes.push_back(std::move(mesh));
    }
    return meshes;
}

void CharacterMeshes::DeclareFields(FieldList<CharacterMeshes>& f) {
    f.Field<std::vector<SceneObject*>>("helmetMeshes", &CharacterMeshes::NoSources, SourcesInto(&CharacterMeshes::helmetSources_),
                                       "Objects holding the helmet models, by shop position");
    f.Field<std::vector<SceneObject*>>("bodyMeshes", &CharacterMeshes::NoSources, SourcesInto(&CharacterMeshes::bodySources_),
                                       "Objects holding the jersey models, by shop position");
    f.Field<std::vector<SceneObject*>>("pantsMeshes", &CharacterMeshes::NoSources, SourcesInto(&CharacterMeshes::pantsSources_),
                                       "Objects holding the trousers models, by shop position");
}

// Works on whole lists: one that holds null entries is not empty and keeps its gaps.
void CharacterMeshes::TakeMissingFrom(const Rider::RiderOutfit& outfit) {
    if (helmetMeshes.empty()) helmetMeshes = outfit.helmetMeshes();
    if (bodyMeshes.empty()) bodyMeshes = outfit.bodyMeshes();
    if (pantsMeshes.empty()) pantsMeshes = outfit.pantsMeshes();
}

void CharacterMeshes::Awake() {
    // Without sources the list keeps what it has; with them it is replaced as a whole.
    if (!helmetSources_.empty()) helmetMeshes = MeshesOf(helmetSources_, "helmetMeshes");
    if (!bodySources_.empty()) bodyMeshes = MeshesOf(bodySources_, "bodyMeshes");
    if (!pantsSources_.empty()) pantsMeshes = MeshesOf(pantsSources_, "pantsMeshes");
}

}  // namespace Vantoro::Gameplay::Bike
