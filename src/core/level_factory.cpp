/*
 * Instantiates templates from the global template library under the root objects given to the
 * constructor, and reports failure by returning null. Locations and bikes find their template path
 * through AssetProvider, level objects through the GameTemplatesStorage catalogue, which must
 * therefore exist before the first level object is requested. Uids come from a separate source
 * that lives from CreateIdentifiers to Cleanup and is shared by the level objects built in
 * between.
 */
#include "core/level_factory.h"

#include "bike/bike_selection.h"
#include "core/asset_provider.h"
#include "core/game_templates_storage.h"
#include "engine/assets/template_library.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "objects/location_scenery.h"
#include "objects/parallax/parallax_level.h"

namespace Vantoro::Core {
using Engine::Log;

namespace {
// An empty reference becomes a null parent, so a factory built without one of its roots can still
// be asked to instantiate.
Engine::Transform* TransformOf(const Engine::Ref<Engine::SceneObject>& object) {
    return object ? &object->transform() : nullptr;
}
}  // namespace

LevelFactory::LevelFactory(Engine::Engine& engine, Engine::Transform* bikeRoot, Engine::Transform* locationRoot,
                           Engine::Transform* levelObjectRoot, Engine::Transform* cameraTransform)
    : engine_(engine) {
    if (bikeRoot) bikeRoot_ = &bikeRoot->sceneObject();
    if (locationRoot) locationRoot_ = &locationRoot->sceneObject();
    if (levelObjectRoot) levelObjectRoot_ = &levelObjectRoot->sceneObject();
    SetCameraTransform(cameraTransform);
}

// Null means the location has no template or it could not be instantiated. The camera goes to
// whichever of the two scenery components the template root carries; neither is required.
Engine::SceneObject* LevelFactory::CreateLocation(Vantoro::Level::LevelLocation location) {
    const auto path = AssetProvider::GetLocationTemplate(location);
    if (!path) return nullptr;
    Engine::SceneObject* scenery = Engine::TemplateLibrary::Global().Instantiate(engine_, *path, TransformOf(locationRoot_));
    if (!scenery) return nullptr;
    if (auto* parallax = scenery->GetComponent<Objects::LocationScenery>())
        parallax->SetCameraTransform(TransformOf(cameraTransform_));
    if (auto* parallax = scenery->GetComponent<Objects::ParallaxLevel>()) parallax->Construct(TransformOf(cameraTransform_));
    return scenery;
}

Engine::Transform* LevelFactory::CreateBike(int index) {
    // The bike named on the command line, when there is one, wins over the save game's.
    const auto& chosen = Gameplay::Bike::BikeSelection::override();
    // With an override present, the index is not looked at.
    const auto path = chosen ? chosen : AssetProvider::GetBikeByIndex(index);
    if (!path) return nullptr;
    // Checked before instantiating so that a missing asset is logged with its path.
    if (!Engine::TemplateLibrary::Global().Find(*path)) {
        Log::Error("LevelFactory::CreateBike", "no bike asset \"{}\"", *path);
        return nullptr;
    }
    Engine::SceneObject* bike = Engine::TemplateLibrary::Global().Instantiate(engine_, *path, TransformOf(bikeRoot_));
    if (!bike) return nullptr;
    // Zero offset and identity rotation relative to the bike root, whatever pose the template was
    // saved with.
    bike->transform().SetLocalPose(Engine::Vec3(0.0f), Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    return &bike->transform();
}

bool LevelFactory::IsTemplatesReady() { return GameTemplatesStorage::Instance() != nullptr; }

std::shared_ptr<Engine::AsyncAssetRequest> LevelFactory::LoadTemplatesAsync() { return AssetProvider::LoadTemplatesAsync(); }

Engine::SceneObject* LevelFactory::CreateTemplates(const Engine::AsyncAssetRequest& asset) {
    auto& library = Engine::TemplateLibrary::Global();
    // A path already in the library skips parsing, so the bytes of a repeated request are ignored.
    if (!library.Find(asset.path)) {
        // The request brought the bytes; the library keeps the parsed document for later loads.
        auto document = nlohmann::json::parse(asset.bytes.begin(), asset.bytes.end(), nullptr, false);
        // Parsing runs with exceptions turned off, so bad text arrives here as a discarded value.
        // Valid JSON that is not an object, such as an array, is refused too, before it can enter
        // the library.
        if (document.is_discarded() || !document.is_object()) {
            Log::Error("LevelFactory::CreateTemplates", "\"{}\" is not a template", asset.path);
            return nullptr;
        }
        library.Add(asset.path, std::move(document));
    }
    Engine::SceneObject* catalogue = library.Instantiate(engine_, asset.path);
    if (catalogue) {
        // The catalogue is named after the last path segment: "a/b/c" gives "c", and a path
        // without a slash is used whole.
        const auto slash = asset.path.rfind('/');
        catalogue->SetName(slash == std::string::npos ? asset.path : asset.path.substr(slash + 1));
    }
    return catalogue;
}

Objects::LevelObjectSettings* LevelFactory::CreateLevelObject(const LevelObjectRequest& request) {
    GameTemplatesStorage* storage = GameTemplatesStorage::Instance();
    if (!storage) {
        Log::Error("LevelFactory::CreateLevelObject", "no catalogue; \"{}\" not built", request.key);
        return nullptr;
    }
    const auto path = storage->GetTemplate(request.key);
    if (!path) return nullptr;
    Engine::SceneObject* object = Engine::TemplateLibrary::Global().Instantiate(engine_, *path, request.position,
                                                                                 request.rotation, TransformOf(levelObjectRoot_));
    if (!object) return nullptr;
    object->SetName(request.key);
    auto* settings = object->GetComponent<Objects::LevelObjectSettings>();
    if (!settings) {
        Log::Error("LevelFactory::CreateLevelObject", "template \"{}\" has no LevelObjectSettings", *path);
        // The object is already in the scene by now, so it has to be destroyed or it would stay
        // there without settings.
        engine_.Destroy(*object);
        return nullptr;
    }
    if (request.setSettings) {
        settings->type = request.type;
        settings->gravity = request.gravity;
        settings->SetType();
        // A request without a record falls back to the middle layer, and below to no data.
        settings->SetLayer(request.obj ? request.obj->layer : Vantoro::Level::LevelObjectLayer::Mid);
        settings->SetYRotation(request.rotY);
        settings->uid = request.id;
        settings->SetData(request.obj ? request.obj->data : std::nullopt);
        // A negative id, the request's default, asks for a fresh uid, while a stored id such as 7
        // is kept. Without a uid source the negative id stays on the object.
        if (request.id < 0 && identifiers_) identifiers_->GenerateUid(*settings);
    } else {
        if (identifiers_) identifiers_->GenerateUid(*settings);
        // A new object starts with an empty settings table, unlike a stored one without data,
        // which gets no table at all.
        settings->SetData(Vantoro::Level::SettingsTable{});
    }
    return settings;
}

// Replaces any earlier uid source, so uids are then generated from this list's source alone.
void LevelFactory::CreateIdentifiers(const std::vector<Engine::Ref<Objects::LevelObjectSettings>>& list) {
    identifiers_ = std::make_unique<Identifiers>(list);
}

void LevelFactory::Cleanup() {
    if (identifiers_) identifiers_->Cleanup();
    identifiers_.reset();
}

}  // namespace Vantoro::Core
