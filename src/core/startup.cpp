/*
 * Puts the event bus in place and tells the engine how to build each scene. CreatePersistentRoot
 * creates the root object and publishes the EventManager found in it. RegisterScene only hands
 * over a loader, which reads the scene's JSON when it is run. EnsureBootLoaded asks for a scene by
 * name, so the scenes must be registered before it.
 */
#include "core/startup.h"

#include "core/events/event_manager.h"
#include "core/level_file_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template_library.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"

namespace Vantoro::Core {
using Engine::Log;

bool Startup::CreatePersistentRoot(Engine::Engine& engine) {
    Engine::SceneObject* root = Engine::TemplateLibrary::Global().Instantiate(engine, ROOT_ASSET);
    if (!root) {
        Log::Error("Startup::CreatePersistentRoot", "cannot instantiate \"{}\"; no event bus", ROOT_ASSET);
        return false;
    }
    engine.MarkPersistent(*root);
    auto* bus = root->GetComponentInChildren<EventManager>(true);
    if (!bus) {
        Log::Error("Startup::CreatePersistentRoot", "\"{}\" has no EventManager", ROOT_ASSET);
        return false;
    }
    // Reached only once a bus is found, so both failures above leave the current instance as it
    // was.
    EventManager::SetInstance(bus);
    bus->Init();
    return true;
}

void Startup::RegisterScenes(Engine::Engine& engine) {
    for (const char* name : {BOOT_SCENE, MAIN_MENU_SCENE, GAME_SCENE, EDITOR_SCENE}) RegisterScene(engine, name);
}

void Startup::RegisterScene(Engine::Engine& engine, const std::string& name) {
    const std::string asset = "Scenes/" + name;
    // The loader outlives this call: it keeps its own copy of asset but only a reference to
    // engine, which must still exist when it runs.
    engine.scenes().AddToBuild(name, [&engine, asset](Engine::Scene& scene) {
        auto document = Engine::AssetStore::LoadJson(asset);
        if (!document) return false;
        const auto objects = document->is_object() ? document->find("objects") : document->end();
        if (!document->is_object() || (objects != document->end() && !objects->is_array())) {
            Log::Error("Startup::LoadScene", "\"{}\" must be {{\"objects\": [node, ...]}}", asset);
            return false;
        }
        // An object without "objects" is a valid, empty scene.
        if (objects == document->end()) return true;
        bool complete = true;
        // A failed node does not stop the loop: if the second of three fails, the third is still
        // built, but the loader returns false.
        for (const auto& node : *objects)
            complete &= Engine::TemplateLibrary::Global().InstantiateNode(engine, node, asset, nullptr, &scene) != nullptr;
        return complete;
    });
}

void Startup::EnsureBootLoaded(Engine::Engine& engine) {
    // Asked for by the development start and by the play session: one load serves both.
    if (LevelFileManager::Instance() || engine.scenes().IsLoadedOrPending(BOOT_SCENE)) return;
    // Additive keeps the scene that is already open.
    engine.scenes().LoadScene(BOOT_SCENE, Engine::LoadSceneMode::Additive);
}

}  // namespace Vantoro::Core
