#pragma once
// The level host: the one component of the "Game" and "Editor" scenes that owns the current level
// — its record, the objects built from it, the location scenery, the bike root, the finish and the
// start checkpoint. It builds once when asked (the play-session controller asks before its first
// frame; a scene without one sets `buildOnStart`), rebuilds on "RebuildLevel" and converts between
// the scene and the record.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "core/level_factory.h"
#include "core/state/play_session_state.h"
#include "engine/assets/component_fields.h"
#include "engine/math/math_types.h"
#include "engine/scene/component.h"
#include "engine/ui/text_input.h"
#include "level/level_class.h"
#include "objects/activatable.h"
#include "objects/level_object_settings.h"

namespace Vantoro::Core {

class GameTemplatesStorage;

class Level : public Engine::Component {
public:
    static constexpr const char* START_CHECKPOINT_NAME = "StartCheckpoint";
    static constexpr const char* EDITOR_RESET_NAME = "-D";

    static Level* Instance() { return instance_; }
    Level();
    ~Level() override;
    std::string_view TypeName() const override { return "Level"; }
    static void DeclareFields(Engine::FieldList<Level>& f);

    // The asynchronous build: catalogue, record, objects, start checkpoint; OnBuildComplete, then
    // creationComplete.
    void SetupAndBuild();
    void SetupAndBuildLevel();
    void ClearLevel();
    void RebuildLevel();
    void ResetLevel();
    void UpdateLocationObject(Vantoro::Level::LevelLocation location);
    // Null, with a logged error, when the bike's asset is missing.
    Engine::Transform* CreateOrReplaceCurrentBike(int index);
    void ResetBikeLevelObject();
    // The bike the save game has equipped (the first one without a save game).
    static int EquippedBikeIndex();
    // The save game's wheels and rider outfit on a freshly placed bike.
    void DressBike(Engine::SceneObject& bike);
    std::string ParseLevelName() const;

    // Scene and record.
    void ParseLevelToLevelClass();
    void CreateLevelObjects();
    Objects::LevelObjectSettings* CreateObject(Engine::Vec3 position, Engine::Quat rotation, const std::string& key,
                                               bool setSettings, bool gravity, float rotY,
                                               Vantoro::Level::ObjectType type, bool selectAfterCreate,
                                               std::int32_t id, const Vantoro::Level::LevelObject* obj);
    void SetParams(std::int32_t uid, const Vantoro::Level::LevelObject& item);
    void ParseLevelObjects();

    Vantoro::Level::LevelClass levelClass;
    GameTemplatesStorage* templatesStorage = nullptr;
    Engine::Ref<Engine::SceneObject> levelObjectsHolder;
    Engine::Ref<Engine::SceneObject> locationRoot;
    std::vector<Engine::Ref<Objects::LevelObjectSettings>> levelObjects;
    std::vector<Engine::Ref<Objects::Activatable>> levelActivatableObjects;
    Engine::Ref<Engine::TextInput> levelNameInputField;
    Engine::Ref<Engine::SceneObject> bikes;
    Engine::Ref<Objects::LevelObjectSettings> bikeLevelObject;
    Engine::Ref<Engine::SceneObject> finish;
    bool creationComplete = false;
    Engine::Ref<Engine::SceneObject> locationObject;
    Engine::Ref<Engine::SceneObject> currentBike;
    Engine::Ref<Engine::SceneObject> currentCamera;
    GameState currentGameState = GameState::Game;
    std::vector<std::function<void()>> OnBuildComplete;
    Engine::Ref<Engine::SceneObject> StartCheckpoint;
    // Until a play-session controller drives the build, the scene asks for it here.
    bool buildOnStart = false;
    // With no follow camera, the scene camera is placed at the side to frame the whole level.
    bool frameCameraOnBuild = false;
    // The "Editor" scene's host: a build puts the camera where the level was last edited from.
    bool editorScene = false;

    LevelFactory* factory() const { return factory_.get(); }
    Vantoro::Level::LevelLocation SceneLocation() const { return levelClass.levelLocation; }
    void SetSceneLocation(Vantoro::Level::LevelLocation location) { levelClass.levelLocation = location; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Engine::Routine BuildRoutine();
    std::optional<Vantoro::Level::LevelClass> LoadHandedOverLevel() const;
    std::optional<Vantoro::Level::LevelClass> DefaultLevelInstead() const;
    void PlaceBikeRoot();
    void PlaceFinish();
    void OnToggleGameState();
    void FrameCamera();

    static inline Level* instance_ = nullptr;
    std::unique_ptr<LevelFactory> factory_;
    EventSubscriptions subscriptions_{this};
};

}  // namespace Vantoro::Core
