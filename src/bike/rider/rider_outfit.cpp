/*
 * Turns outfit data into meshes once, in Awake, and afterwards only swaps them. Awake resolves the
 * bone paths, builds the three mesh lists and calls Show, which picks from those lists by index.
 * If the data can't be read, Awake stops early with the lists empty and the renderers untouched.
 */
#include "bike/rider/rider_outfit.h"

#include "bike/rider/rider_outfits.h"
#include "engine/assets/asset_store.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Rider {

namespace {

template <typename Renderer>
void Put(Renderer* renderer, const RiderOutfit::Meshes& meshes, int index, const char* what) {
    // A missing renderer is skipped silently, before the index is looked at, since its mesh list
    // may be empty. With three meshes, indices 0 to 2 are accepted.
    if (!renderer) return;
    if (index < 0 || static_cast<std::size_t>(index) >= meshes.size()) {
        Engine::Log::Error("RiderOutfit::Show", "there is no {} {}", what, index);
        return;
    }
    renderer->SetMesh(meshes[static_cast<std::size_t>(index)]);
}

}  // namespace

void RiderOutfit::DeclareFields(Engine::FieldList<RiderOutfit>& f) {
    f.Field("outfits", &RiderOutfit::outfits, "Asset path of the outfit meshes");
    f.Field("helmet", &RiderOutfit::helmet, "Helmet renderer");
    f.Field("body", &RiderOutfit::body, "Jersey renderer");
    f.Field("pants", &RiderOutfit::pants, "Trousers renderer");
}

void RiderOutfit::Awake() {
    const auto json = Engine::AssetStore::LoadJson(outfits);
    const auto data = json ? RiderOutfits::FromJson(*json) : std::nullopt;
    if (!data) {
        Engine::Log::Error("RiderOutfit::Awake", "'{}': no outfits from \"{}\"", sceneObject().name(), outfits);
        return;
    }
    std::vector<Engine::SceneObject*> bones;
    for (const auto& path : data->bones) {
        Engine::Transform* bone = transform().Find(path);
        if (!bone) Engine::Log::Error("RiderOutfit::Awake", "'{}' has no bone '{}'", sceneObject().name(), path);
        // A bone that isn't found still takes a slot, because parts refer to bones by position in
        // this list.
        bones.push_back(bone ? &bone->sceneObject() : nullptr);
    }
    // The bind pose: the skeleton as the template builds it, seen from each renderer.
    auto restIn = [&](const Engine::Transform& space) {
        std::vector<Engine::Mat4> rest;
        // Maps bone space to world and then into the renderer's space. A missing bone gets the
        // identity, so its parts are placed straight in the renderer's space.
        for (auto* bone : bones)
            rest.push_back(bone ? space.worldToLocal() * bone->transform().localToWorld() : Engine::Mat4(1.0f));
        return rest;
    };
    for (const auto& item : data->helmets) helmetMeshes_.push_back(RiderOutfits::BuildRigid(item));
    if (body) {
        body->SetBones(bones);
        // Taken per renderer, since the two may have different transforms. It reads the bones
        // where they stand now, so it has to run before anything poses them.
        const auto rest = restIn(body->transform());
        for (const auto& item : data->bodies) bodyMeshes_.push_back(RiderOutfits::BuildSkinned(item, rest));
    }
    if (pants) {
        pants->SetBones(bones);
        const auto rest = restIn(pants->transform());
        for (const auto& item : data->pants) pantsMeshes_.push_back(RiderOutfits::BuildSkinned(item, rest));
    }
    Show(0, 0, 0);
}

void RiderOutfit::Show(int helmetIndex, int bodyIndex, int pantsIndex) {
    Put(helmet.get(), helmetMeshes_, helmetIndex, "helmet");
    Put(body.get(), bodyMeshes_, bodyIndex, "jersey");
    Put(pants.get(), pantsMeshes_, pantsIndex, "pair of trousers");
}

}  // namespace Vantoro::Gameplay::Rider
