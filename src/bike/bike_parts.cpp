/*
 * Swaps the visible wheels and outfit of a bike for the models the save game names. Awake first
 * turns the source objects from the template into mesh lists; the update methods then use a saved
 * position as an index into those lists or into the outfit lists they are given. The overloads
 * without indices look the positions up and hand over to the ones with indices, which tools can
 * call directly. The wheel updates need Awake to have run, or the lists to have been filled by
 * hand.
 */
#include "bike/bike_parts.h"

#include "bike/character_meshes.h"
#include "bike/rider/character_physic_controller.h"
#include "bike/rider/ragdoll.h"
#include "engine/render/render_component.h"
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
// Without a save manager, or before it is ready, each position is 0, so the first model of each
// list is shown. Nothing is cached, so a changed choice shows at the next update call.
int SavedPosition(ShopPartType type, int parentId) {
    auto* manager = Save::SaveGameManager::Instance();
    return manager && manager->ready() ? manager->game().GetItemPosition(type, parentId) : 0;
}

// A position the save names but the bike does not have (an older or damaged save) keeps the
// template's own mesh rather than showing nothing.
const std::shared_ptr<Mesh>* Pick(const std::vector<std::shared_ptr<Mesh>>& meshes, int index, const char* what) {
    // An empty slot counts as missing too. With three meshes, index 2 is the last one accepted and
    // index 3 is logged and refused.
    if (index < 0 || static_cast<std::size_t>(index) >= meshes.size() || !meshes[static_cast<std::size_t>(index)]) {
        Log::Error("BikeParts::UpdateMeshes", "no {} model at position {}", what, index);
        return nullptr;
    }
    // Points into the caller's vector, so use it before that vector changes; Put does so at once.
    return &meshes[static_cast<std::size_t>(index)];
}

template <typename Renderer>
void Put(Renderer* renderer, const std::vector<std::shared_ptr<Mesh>>& meshes, int index, const char* what) {
    // A bike without this visual is skipped before the index is checked, so it logs nothing.
    if (!renderer) return;
    if (const auto* mesh = Pick(meshes, index, what)) renderer->SetMesh(*mesh);
}
}  // namespace

void BikeParts::DeclareFields(FieldList<BikeParts>& f) {
    // The range matches the four names in BikeSelection. The index also selects whose wheels are
    // looked up in the save.
    f.Field("bikeIndex", &BikeParts::bikeIndex, "The bike's position in the shop", FieldRange{0.0f, 3.0f});
    f.Field("frame", &BikeParts::frame, "The frame");
    f.Field("camTarget", &BikeParts::camTarget, "The point the camera follows");
    f.Field("pelvis", &BikeParts::pelvis, "The rider's pelvis");
    f.Field("ragdoll", &BikeParts::ragdoll, "The rider's crash component");
    f.Field("characterPhysicController", &BikeParts::characterPhysicController, "The rider's balance component");
    f.Field("rend", &BikeParts::rend, "The bike's main renderer");
    f.Field("backMeshFilter", &BikeParts::backMeshFilter, "The rear wheel's visual");
    f.Field("frontMeshFilter", &BikeParts::frontMeshFilter, "The front wheel's visual");
    // The loaded objects go to the private source list; frontMeshes itself stays empty until Awake
    // reads the meshes out of them.
    f.Field<std::vector<SceneObject*>>("frontMeshes", &CharacterMeshes::NoSources,
                                       CharacterMeshes::SourcesInto(&BikeParts::frontMeshSources_),
                                       "Objects holding the front wheel models, by wheel set");
    f.Field<std::vector<SceneObject*>>("backMeshes", &CharacterMeshes::NoSources,
                                       CharacterMeshes::SourcesInto(&BikeParts::backMeshSources_),
                                       "Objects holding the rear wheel models, by wheel set");
    f.Field("helmet", &BikeParts::helmet, "The helmet's visual");
    f.Field("body", &BikeParts::body, "The rider's upper body");
    f.Field("pants", &BikeParts::pants, "The rider's trousers");
    f.Field("rigidBody", &BikeParts::rigidBody, "The body whose speed the camera reads");
}

void BikeParts::Awake() {
    // An empty source list leaves the mesh list alone, so meshes put there directly survive.
    if (!frontMeshSources_.empty()) frontMeshes = CharacterMeshes::MeshesOf(frontMeshSources_, "frontMeshes");
    if (!backMeshSources_.empty()) backMeshes = CharacterMeshes::MeshesOf(backMeshSources_, "backMeshes");
}

void BikeParts::UpdateWheelsMeshes() { UpdateWheelsMeshes(SavedPosition(ShopPartType::Wheels, bikeIndex)); }

void BikeParts::UpdateWheelsMeshes(int wheelIndex) {
    // Both lists share one index and must keep the same order of wheel sets. Each is checked
    // separately, so one wheel can change while the other keeps its mesh.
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
