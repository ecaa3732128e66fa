#pragma once
// Builds what the level host asks for: location sceneries, bikes, the catalogue and the level
// objects from their catalogue keys, with uids from its uid source.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/identifiers.h"
#include "engine/assets/asset_store.h"
#include "engine/math/math_types.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "level/level_location.h"
#include "level/level_object.h"
#include "objects/level_object_settings.h"

namespace Vantoro::Core {

struct LevelObjectRequest {
    Engine::Vec3 position{0.0f};
    Engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::string key;
    // True: apply the stored record below; false: a new object from the editor.
    bool setSettings = false;
    bool gravity = false;
    float rotY = 0.0f;
    Vantoro::Level::ObjectType type = Vantoro::Level::ObjectType::Standard;
    std::int32_t id = -1;
    const Vantoro::Level::LevelObject* obj = nullptr;
};

class LevelFactory {
public:
    LevelFactory(Engine::Engine& engine, Engine::Transform* bikeRoot, Engine::Transform* locationRoot,
                 Engine::Transform* levelObjectRoot, Engine::Transform* cameraTransform);

    Engine::SceneObject* CreateLocation(Vantoro::Level::LevelLocation location);
    // Null, with a logged error, when the bike's asset is missing.
    Engine::Transform* CreateBike(int index);
    static bool IsTemplatesReady();
    static std::shared_ptr<Engine::AsyncAssetRequest> LoadTemplatesAsync();
    // Instantiates the loaded catalogue; null when the asset is malformed.
    Engine::SceneObject* CreateTemplates(const Engine::AsyncAssetRequest& asset);
    Objects::LevelObjectSettings* CreateLevelObject(const LevelObjectRequest& request);
    void CreateIdentifiers(const std::vector<Engine::Ref<Objects::LevelObjectSettings>>& list);
    void Cleanup();
    Identifiers* identifiers() const { return identifiers_.get(); }
    void SetCameraTransform(Engine::Transform* camera) { cameraTransform_ = camera ? &camera->sceneObject() : nullptr; }

private:
    Engine::Engine& engine_;
    Engine::Ref<Engine::SceneObject> bikeRoot_;
    Engine::Ref<Engine::SceneObject> locationRoot_;
    Engine::Ref<Engine::SceneObject> levelObjectRoot_;
    Engine::Ref<Engine::SceneObject> cameraTransform_;
    std::unique_ptr<Identifiers> identifiers_;
};

}  // namespace Vantoro::Core
