/*
 * Builds a level from a stored record and writes the scene back into one. BuildRoutine loads the
 * templates if needed, obtains the handed-over record and lets SetupAndBuildLevel turn levelClass
 * into scenery, bike root, finish and objects. levelClass holds the data and levelObjects the live
 * objects; ParseLevelToLevelClass carries the live state back into the data. Awake creates
 * factory_, which makes the scenery, objects and bikes, so no build may start before it.
 * BuildRoutine reports its end through OnBuildComplete, while ResetLevel goes straight to
 * SetupAndBuildLevel and does not.
 */
#include "core/level.h"

#include <algorithm>
#include <cmath>

#include "bike/bike_parts.h"
#include "bike/character_meshes.h"
#include "bike/rider/rider_outfit.h"
#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "core/game_templates_storage.h"
#include "core/level_file_manager.h"
#include "core/record_conversions.h"
#include "core/scene_to_scene.h"
#include "engine/platform/log.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/render_component.h"
#include "engine/scene/engine.h"
#include "level/level_file_operations.h"
#include "progression/shop_part_type.h"
#include "save/save_game_manager.h"
#include "objects/level_activatables.h"
#include "objects/snap.h"

namespace Vantoro::Core {
using Engine::Log;
namespace Record = ::Vantoro::Level;

namespace {
Engine::Transform* TransformOf(const Engine::Ref<Engine::SceneObject>& object) {
    return object ? &object->transform() : nullptr;
}

bool Finite(const Record::MyVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A stored rotation as an engine rotation; nothing when it cannot be one (not finite, or zero).
std::optional<Engine::Quat> UsableRotation(const std::optional<Record::MyQuaternion>& stored) {
    // A missing rotation counts as no rotation at all, so an empty result always means that a
    // rotation was stored but cannot be used.
    if (!stored) return Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const Engine::Quat q = ToQuaternion(*stored);
    const float length = glm::length(q);
    // Dividing by a length near zero would give huge or non-finite parts. A length of 2 passes
    // here and is scaled to 1 below.
    if (!std::isfinite(length) || length < 1e-6f) return std::nullopt;
    // A stored unit rotation is used as it is, so a record read back gives the same bits.
    return std::fabs(length - 1.0f) < 1e-4f ? q : q / length;
}
}  // namespace

Level::Level() = default;

Level::~Level() {
    // Another level may have registered itself since; clearing without this check would remove the
    // newer one.
    if (instance_ == this) instance_ = nullptr;
    if (Objects::LevelActivatables::Current() == &levelActivatableObjects) Objects::LevelActivatables::SetCurrent(nullptr);
}

void Level::DeclareFields(Engine::FieldList<Level>& f) {
    f.Field("levelObjectsHolder", &Level::levelObjectsHolder, "Parent of every placed object");
    f.Field("locationRoot", &Level::locationRoot, "Parent of the location scenery");
    f.Field("bikes", &Level::bikes, "The bike root, with the bike's settings");
    f.Field("finish", &Level::finish, "The finish object");
    f.Field("levelNameInputField", &Level::levelNameInputField, "Optional field showing the level's display name");
    f.Field("buildOnStart", &Level::buildOnStart, "Build the handed-over level before the first frame");
    f.Field("frameCameraOnBuild", &Level::frameCameraOnBuild, "Place the scene camera at the side to frame the level");
    f.Field("editorScene", &Level::editorScene, "The editor's host: builds move the camera to the stored editor view");
    f.Choice("levelLocation", &Level::SceneLocation, &Level::SetSceneLocation,
             std::vector<std::pair<std::string, Record::LevelLocation>>{{"Desert", Record::LevelLocation::Desert},
                                                                        {"Arctic", Record::LevelLocation::Arctic},
                                                                        {"Forest", Record::LevelLocation::Forest}},
             "Location of the scene's own record, used when no level is handed over");
}

void Level::Awake() {
    instance_ = this;
    Objects::LevelActivatables::SetCurrent(&levelActivatableObjects);
    if (bikes) bikeLevelObject = bikes->GetComponent<Objects::LevelObjectSettings>();
    if (auto* camera = Engine::Camera::Main(engine())) currentCamera = &camera->sceneObject();
    // Objects that are not set are passed on as null transforms. The camera may still be missing
    // here; Start hands it over later.
    factory_ = std::make_unique<LevelFactory>(engine(), TransformOf(bikes), TransformOf(locationRoot),
                                              TransformOf(levelObjectsHolder), TransformOf(currentCamera));
    factory_->CreateIdentifiers(levelObjects);
}

void Level::OnEnable() {
    subscriptions_.Listen(Events::REBUILD_LEVEL, [this] { RebuildLevel(); });
    subscriptions_.Listen(Events::TOGGLE_GAME_STATE, [this] { OnToggleGameState(); });
}

void Level::OnDisable() { subscriptions_.StopAll(); }

void Level::Start() {
    // The scene's camera may come after the host in the scene.
    if (!currentCamera)
        if (auto* camera = Engine::Camera::Main(engine())) {
            currentCamera = &camera->sceneObject();
            // The factory was created in Awake without a camera, so it has to learn of this one
            // before the build below begins.
            factory_->SetCameraTransform(&camera->transform());
        }
    if (buildOnStart) SetupAndBuild();
}

// The build runs as a routine and may spread over several frames while templates load. Code that
// needs the finished level should wait for creationComplete or OnBuildComplete.
void Level::SetupAndBuild() { StartRoutine(BuildRoutine()); }

Engine::Routine Level::BuildRoutine() {
    if (!LevelFactory::IsTemplatesReady()) {
        auto request = LevelFactory::LoadTemplatesAsync();
        while (!request->isDone) co_await Engine::NextFrame{};
        // A failed catalogue is logged and the build goes on, so the steps below have to cope with
        // a factory that returns nothing.
        if (request->succeeded) factory_->CreateTemplates(*request);
        else Log::Error("Level::SetupAndBuild", "the catalogue \"{}\" could not be loaded", request->path);
    }
    templatesStorage = GameTemplatesStorage::Instance();
    // With no level handed over, just the scenery of the scene's own record is created; no objects
    // are placed and no bike is made here.
    if (SceneToScene::fileNameToLoad.empty()) {
        UpdateLocationObject(levelClass.levelLocation);
    } else {
        auto loaded = LoadHandedOverLevel();
        // The editor does not fall back to the default level. There, or when the default fails as
        // well, levelClass keeps its present content and is built from that.
        if (!loaded && !editorScene) loaded = DefaultLevelInstead();
        if (loaded) levelClass = std::move(*loaded);
        SetupAndBuildLevel();
        // The run's bike stands at the start from the first frame; whoever starts the run may replace it.
        if (!currentBike) CreateOrReplaceCurrentBike(EquippedBikeIndex());
        // Raised after the objects and the bike exist, so that listeners can find both.
        EventManager::Trigger(Events::SETUP_OBJECTS);
    }
    StartCheckpoint = &engine().CreateObject(START_CHECKPOINT_NAME);
    if (auto* field = levelNameInputField.get(); field && !field->text().empty()) field->SetText(ParseLevelName());
    // The loop runs over a copy, so a listener may add or remove listeners without upsetting it.
    // creationComplete is still false while they run.
    for (const auto& listener : std::vector(OnBuildComplete)) listener();
    creationComplete = true;
    if (frameCameraOnBuild) FrameCamera();
}

std::optional<Record::LevelClass> Level::LoadHandedOverLevel() const {
    const std::string& file = SceneToScene::fileNameToLoad;
    // A full path takes precedence over the resources flag; with neither set, the name is looked
    // up through the level file manager.
    if (SceneToScene::loadFromFullPath) return Record::LevelFileOperations("").LoadFullPathLevel(file);
    if (SceneToScene::loadFromResources) return Record::LevelFileOperations("").LoadResourcesLevel(file);
    if (auto* manager = LevelFileManager::Instance()) return manager->files().LoadLevel(file);
    Log::Error("Level::SetupAndBuild", "no level file manager to load \"{}\"", file);
    return std::nullopt;
}

// A run whose level cannot be read would leave the bike falling through an empty world; riding the
// shipped default level instead keeps the game playable, and the log says what went wrong.
std::optional<Record::LevelClass> Level::DefaultLevelInstead() const {
    Log::Error("Level::SetupAndBuild", "the level \"{}\" could not be loaded; the default level is ridden instead",
               SceneToScene::fileNameToLoad);
    return Record::LevelFileOperations("").LoadResourcesLevel(Record::LevelFileOperations::DEFAULT_LEVEL);
}

void Level::SetupAndBuildLevel() {
    // The old objects go first, since CreateLevelObjects appends to the list. ParseLevelObjects
    // comes after it because it collects from the objects just placed.
    ClearLevel();
    UpdateLocationObject(levelClass.levelLocation);
    PlaceBikeRoot();
    PlaceFinish();
    CreateLevelObjects();
    ParseLevelObjects();
    if (editorScene && currentCamera && levelClass.editorCameraPos && Finite(*levelClass.editorCameraPos))
        currentCamera->transform().SetPosition(ToVector3(*levelClass.editorCameraPos));
}

void Level::ClearLevel() {
    levelObjects.clear();
    if (!levelObjectsHolder) return;
    // The children are copied first, so that destroying them cannot disturb the list being walked.
    for (auto* child : std::vector(levelObjectsHolder->transform().children())) engine().Destroy(child->sceneObject());
}

void Level::UpdateLocationObject(Record::LevelLocation location) {
    if (locationObject && location == levelClass.levelLocation) return;
    if (locationObject) engine().Destroy(*locationObject);
    locationObject = factory_->CreateLocation(location);
}

void Level::PlaceBikeRoot() {
    if (!bikes) return;
    Engine::Transform& root = bikes->transform();
    // A missing or non-finite position leaves the root where the scene put it, whereas a missing
    // rotation resets it to none.
    if (levelClass.bikePos && Finite(*levelClass.bikePos)) root.SetPosition(ToVector3(*levelClass.bikePos));
    if (auto rotation = UsableRotation(levelClass.bikeRot)) root.SetRotation(*rotation);
    // Read back after both moves, so the settings hold the pose really in use even when part of
    // the record was skipped.
    if (bikeLevelObject) bikeLevelObject->SetPosionAndRotation(root.localPosition(), root.localRotation());
}

void Level::PlaceFinish() {
    if (!finish) return;
    Engine::Transform& pose = finish->transform();
    if (levelClass.finishPos && Finite(*levelClass.finishPos)) pose.SetPosition(ToVector3(*levelClass.finishPos));
    if (auto rotation = UsableRotation(levelClass.finishRot)) pose.SetRotation(*rotation);
    auto* settings = finish->GetComponent<Objects::LevelObjectSettings>();
    if (settings) {
        // The finish keeps its own settings in step with its transform, as the bike root does; the
        // stored data is applied just when the record has a finish entry.
        settings->SetPosionAndRotation(pose.localPosition(), pose.localRotation());
        if (levelClass.finish) settings->SetData(levelClass.finish->data);
    }
    finish->SetActive(!levelClass.finishHided);
}

void Level::CreateLevelObjects() {
    for (std::size_t i = 0; i < levelClass.levelObjects.size(); ++i) {
        const Record::LevelObject& record = levelClass.levelObjects[i];
        const auto rotation = UsableRotation(record.rot);
        // One bad record costs only its own object and the rest are still built. A missing
        // position is no error: it means the origin.
        if ((record.pos && !Finite(*record.pos)) || !rotation) {
            Log::Error("Level::CreateLevelObjects", "object {} \"{}\": its pose is not a finite position and rotation; skipped",
                       i, record.name);
            continue;
        }
        const Engine::Vec3 position = record.pos ? ToVector3(*record.pos) : Engine::Vec3(0.0f);
        if (auto* settings = CreateObject(position, *rotation, record.name, true, record.gravity, record.rotY,
                                          record.type, false, record.uid, &record))
            settings->UpdateLayer();
    }
}

Objects::LevelObjectSettings* Level::CreateObject(Engine::Vec3 position, Engine::Quat rotation, const std::string& key,
                                                  bool setSettings, bool gravity, float rotY, Record::ObjectType type,
                                                  bool selectAfterCreate, std::int32_t id,
                                                  const Record::LevelObject* obj) {
    LevelObjectRequest request{position, rotation, key, setSettings, gravity, rotY, type, id, obj};
    Objects::LevelObjectSettings* settings = factory_->CreateLevelObject(request);
    // Only objects really created enter the list. A null result tells the caller that the factory
    // made nothing.
    if (settings) levelObjects.emplace_back(settings);
    return settings;
}

void Level::SetParams(std::int32_t uid, const Record::LevelObject& item) {
    for (const auto& ref : levelObjects) {
        Objects::LevelObjectSettings* settings = ref.get();
        // The first live object with this uid is changed and the search ends; an unknown uid
        // changes nothing. The object also takes over item.uid, so afterwards it may answer to a
        // different uid.
        if (!settings || settings->uid != uid) continue;
        Engine::Transform& pose = settings->transform();
        if (item.pos && Finite(*item.pos)) pose.SetPosition(ToVector3(*item.pos));
        if (auto rotation = UsableRotation(item.rot)) pose.SetRotation(*rotation);
        settings->gravity = item.gravity;
        settings->type = item.type;
        settings->SetType();
        settings->SetYRotation(item.rotY);
        settings->SetLayer(item.layer);
        settings->uid = item.uid;
        settings->SetData(item.data);
        return;
    }
}

void Level::ParseLevelObjects() {
    levelActivatableObjects.clear();
    if (!levelObjectsHolder) return;
    std::vector<Objects::Activatable*> found;
    // Collected afresh from the holder after each build. The check below leaves out objects
    // already destroyed, such as those ClearLevel has just removed.
    levelObjectsHolder->GetComponentsInChildren(found, true);
    for (auto* activatable : found)
        if (!activatable->sceneObject().destroyed()) levelActivatableObjects.emplace_back(activatable);
}

void Level::ParseLevelToLevelClass() {
    if (bikes) {
        // World poses are stored, matching PlaceBikeRoot, which applies the stored position and
        // rotation through SetPosition and SetRotation.
        levelClass.bikePos = ToMyVector(bikes->transform().position());
        levelClass.bikeRot = ToMyQuaternion(bikes->transform().rotation());
    }
    if (finish) {
        levelClass.finishPos = ToMyVector(finish->transform().position());
        levelClass.finishRot = ToMyQuaternion(finish->transform().rotation());
        if (auto* settings = finish->GetComponent<Objects::LevelObjectSettings>()) levelClass.finish = settings->Parse();
        // The flag is the reverse of visibility and also counts inactive parents: a finish under a
        // switched-off parent is stored as hidden.
        levelClass.finishHided = !finish->activeInHierarchy();
    }
    if (currentCamera) levelClass.editorCameraPos = ToMyVector(currentCamera->transform().position());
    // Emptied first, otherwise each further call would append every object once more. References
    // to objects that are gone are skipped.
    levelClass.levelObjects.clear();
    for (const auto& ref : levelObjects)
        if (auto* settings = ref.get()) levelClass.levelObjects.push_back(settings->Parse());
}

void Level::RebuildLevel() {
    // Nothing is created anew here. Objects switched off during the run are switched on before the
    // event, so components that listen only while enabled, as this one does, receive the reset
    // too.
    for (const auto& ref : levelObjects)
        if (auto* settings = ref.get(); settings && !settings->sceneObject().activeSelf()) settings->sceneObject().SetActive(true);
    EventManager::Trigger(Events::RESET_OBJECTS);
}

void Level::ResetLevel() {
    auto record = Record::LevelFileOperations("").LoadResourcesLevel(Record::LevelFileOperations::DEFAULT_LEVEL);
    // The current level is left untouched unless the default has been read, so a failure never
    // leaves an empty level behind.
    if (!record) {
        Log::Error("Level::ResetLevel", "the default level \"{}\" could not be loaded",
                   Record::LevelFileOperations::DEFAULT_LEVEL);
        return;
    }
    levelClass = std::move(*record);
    levelClass.name = EDITOR_RESET_NAME;
    SetupAndBuildLevel();
}

void Level::OnToggleGameState() {
    const GameState state = PlaySessionState::Current().gameState;
    // The snap points are touched only when the state really changes; they are active in the
    // editor state and off in the others.
    if (state == currentGameState) return;
    for (const auto& ref : levelObjects)
        if (auto* settings = ref.get(); settings && settings->snapScript)
            settings->snapScript->SetSnapPointsActive(state == GameState::Editor);
    currentGameState = state;
}

Engine::Transform* Level::CreateOrReplaceCurrentBike(int index) {
    if (currentBike) engine().Destroy(*currentBike);
    // Cleared before the new bike is made, so that a failed creation leaves no reference to the
    // destroyed one.
    currentBike = nullptr;
    Engine::Transform* bike = factory_->CreateBike(index);
    if (!bike) return nullptr;
    currentBike = &bike->sceneObject();
    DressBike(*currentBike);
    // The settings may still refer to a renderer of the old bike, so they are given one from the
    // new bike.
    if (bikeLevelObject) bikeLevelObject->rend = bike->sceneObject().GetComponentInChildren<Engine::RenderComponent>(true);
    return bike;
}

int Level::EquippedBikeIndex() {
    auto* manager = Save::SaveGameManager::Instance();
    // Falls back to bike 0 while there is no save manager or its data is not ready.
    return manager && manager->ready() ? manager->game().GetItemPosition(Progression::ShopPartType::Bikes, 0) : 0;
}

void Level::DressBike(Engine::SceneObject& bike) {
    auto* parts = bike.GetComponent<Gameplay::Bike::BikeParts>();
    if (!parts) return;
    parts->UpdateWheelsMeshes();
    auto* meshes = bikes ? bikes->GetComponent<Gameplay::Bike::CharacterMeshes>() : nullptr;
    if (!meshes) return;
    // This runs before the meshes are applied, so that what the bike's own outfit supplies is
    // included in the update below.
    if (auto* outfit = bike.GetComponentInChildren<Gameplay::Rider::RiderOutfit>(true)) meshes->TakeMissingFrom(*outfit);
    parts->UpdateCharacterMeshes(*meshes);
}

void Level::ResetBikeLevelObject() {
    if (!bikeLevelObject) return;
    bikeLevelObject->ResetBike();
    bikeLevelObject->SetGravity(false, true);
}

std::string Level::ParseLevelName() const {
    // The display name is the part before the first dash: "Dunes-12-3" gives "Dunes". A name
    // without a dash, or one starting with it, gives an empty string.
    const auto dash = levelClass.name.find('-');
    return dash == std::string::npos ? std::string() : levelClass.name.substr(0, dash);
}

void Level::FrameCamera() {
    auto* camera = currentCamera ? currentCamera->GetComponent<Engine::Camera>() : nullptr;
    if (!camera || !levelObjectsHolder) return;
    std::vector<Engine::RenderComponent*> renderers;
    levelObjectsHolder->GetComponentsInChildren(renderers);
    if (finish && finish->activeInHierarchy()) finish->GetComponentsInChildren(renderers);
    // The camera looks along x, so only height (y, held in .x) and length (z, held in .y) matter.
    // Starting from reversed infinities lets the first bounds set both corners.
    Engine::Vec2 minYz(INFINITY), maxYz(-INFINITY);
    for (auto* renderer : renderers) {
        if (renderer->sceneObject().destroyed()) continue;
        const Engine::Bounds bounds = renderer->WorldBounds();
        minYz = glm::min(minYz, Engine::Vec2(bounds.min.y, bounds.min.z));
        maxYz = glm::max(maxYz, Engine::Vec2(bounds.max.y, bounds.max.z));
    }
    if (bikes) {
        const Engine::Vec3 p = bikes->transform().position();
        minYz = glm::min(minYz, Engine::Vec2(p.y, p.z));
        // Reserves 1.5 units above the bike root, so the bike counts even in a level without
        // renderers.
        maxYz = glm::max(maxYz, Engine::Vec2(p.y + 1.5f, p.z));
    }
    // With nothing measured the corners are still reversed and the camera stays put. Written as a
    // negation, the test also stops on a NaN height.
    if (!(minYz.x <= maxYz.x)) return;
    // Some sky above and ground below the level, and a margin at both ends.
    const Engine::Vec2 size = maxYz - minYz + Engine::Vec2(4.0f, 4.0f);
    // Raising the centre by 1 splits the extra height unevenly: heights 0 to 10 become -1 to 13,
    // which is 1 below and 3 above.
    const Engine::Vec2 centre = (minYz + maxYz) * 0.5f + Engine::Vec2(1.0f, 0.0f);
    const float halfTan = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    // Takes the larger of the distances needed for height and length. With a 60 degree field, an
    // aspect of 16:9 and a size of 14 by 104, height needs about 12.1 and length about 50.7, so
    // 50.7 is used.
    const float distance = std::max(size.x * 0.5f / halfTan, size.y * 0.5f / (halfTan * camera->aspect()));
    // Looking slightly down shows the track's surfaces; the track sits below the middle of the view,
    // leaving the upper part to the scenery and the sky rather than to the ground in front.
    const float pitch = 8.0f;
    const float lift = distance * halfTan * 0.3f;
    // The tangent term makes up for the tilt: from 50.7 away, 8 degrees down drops the line of
    // sight by about 7.1, so the view's middle meets the level's plane at the centre plus the
    // lift.
    camera->transform().SetPosition({distance, centre.x + lift + distance * std::tan(glm::radians(pitch)), centre.y});
    camera->transform().SetEulerAngles({pitch, -90.0f, 0.0f});
}

}  // namespace Vantoro::Core
