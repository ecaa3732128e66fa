#include "bike/bike_parts.h"

#include "bike/character_meshes.h"
#include "engine/assets/template_fields.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "progression/shop_part_type.h"
#include "save/save_game_manager.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;
using Progression::ShopPartType;

namespace {
int SavedPosition(ShopPartType type, int parentId) {
    auto* manager = Save::SaveGameManager::Instance();
    return manager && manager->ready() ? manager->game().GetItemPosition(type, parentId) : 0;
}

// A position the save names but the bike does not have (an older or damaged save) keeps the
// template's own mesh rather than showing nothing.
const std::shared_ptr<Mesh>* Pick(const std::vector<std::shared_ptr<Mesh>>& meshes, int index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= meshes.size() || !meshes[static_cast<std::size_t>(index)]) {
        Log::Error("BikeParts::UpdateMeshes", "no {} model at position {}", what, index);
        return nullptr;
    }
    return &meshes[static_cast<std::size_t>(index)];
}

template <typename Renderer>
void Put(Renderer* renderer, const std::vector<std::shared_ptr<Mesh>>& meshes, int index, const char* what) {
    if (!renderer) return;
    if (const auto* mesh = Pick(meshes, index, what)) renderer->SetMesh(*mesh);
}
}  // namespace

void BikeParts::ApplyFields(const TemplateFields& f) {
    bikeIndex = f.Int("bikeIndex", bikeIndex);
    if (f.Has("frame")) frame = f.Object("frame");
    if (f.Has("camTarget")) camTarget = f.Object("camTarget");
    if (f.Has("pelvis")) pelvis = f.Object("pelvis");
    if (f.Has("ragdoll")) ragdoll = f.ComponentRef("ragdoll");
    if (f.Has("characterPhysicController")) characterPhysicController = f.ComponentRef("characterPhysicController");
    if (f.Has("rend")) rend = f.Get<RenderComponent>("rend");
    if (f.Has("backMeshFilter")) backMeshFilter = f.Get<MeshRenderer>("backMeshFilter");
    if (f.Has("frontMeshFilter")) frontMeshFilter = f.Get<MeshRenderer>("frontMeshFilter");
    if (f.Has("frontMeshes")) frontMeshSources_ = CharacterMeshes::SourcesOf(f, "frontMeshes");
    if (f.Has("backMeshes")) backMeshSources_ = CharacterMeshes::SourcesOf(f, "backMeshes");
    if (f.Has("helmet")) helmet = f.Get<MeshRenderer>("helmet");
    if (f.Has("body")) body = f.Get<SkinnedMeshRenderer>("body");
    if (f.Has("pants")) pants = f.Get<SkinnedMeshRenderer>("pants");
    if (f.Has("rigidBody")) rigidBody = f.Get<Rigidbody>("rigidBody");
}

void BikeParts::Awake() {
    if (!frontMeshSources_.empty()) frontMeshes = CharacterMeshes::MeshesOf(frontMeshSources_, "frontMeshes");
    if (!backMeshSources_.empty()) backMeshes = CharacterMeshes::MeshesOf(backMeshSources_, "backMeshes");
}

void BikeParts::UpdateWheelsMeshes() { UpdateWheelsMeshes(SavedPosition(ShopPartType::Wheels, bikeIndex)); }

void BikeParts::UpdateWheelsMeshes(int wheelIndex) {
    Put(backMeshFilter.get(), backMeshes, wheelIndex, "rear wheel");
    Put(frontMeshFilter.get(), frontMeshes, wheelIndex, "front wheel");
}

void BikeParts::UpdateCharacterMeshes(const CharacterMeshes& meshes) {
    UpdateCharacterMeshes(meshes, SavedPosition(ShopPartType::Helmets, 0), SavedPosition(ShopPartType::Bodies, 0),
                          SavedPosition(ShopPartType::Pants, 0));
}

void BikeParts::UpdateCharacterMeshes(const CharacterMeshes& meshes, int helmetIndex, int bodyIndex, int pantsIndex) {
    Put(helmet.get(), meshes.helmetMeshes, helmetIndex, "helmet");
    Put(body.get(), meshes.bodyMeshes, bodyIndex, "body");
    Put(pants.get(), meshes.pantsMeshes, pantsIndex, "trousers");
}

}  // namespace Vantoro::Gameplay::Bike
