#pragma once
// What runs before the first scene: the persistent root with the event bus.
#include <string>

namespace Vantoro::Engine {
class Engine;
}

namespace Vantoro::Core {

class Startup {
public:
    static constexpr const char* ROOT_ASSET = "CommonClassesInitializer";
    static constexpr const char* BOOT_SCENE = "Boot";
    static constexpr const char* MAIN_MENU_SCENE = "MainMenu";
    static constexpr const char* GAME_SCENE = "Game";
    static constexpr const char* EDITOR_SCENE = "Editor";

    // Instantiates the root asset, makes it persistent and initialises its event bus. Returns false
    // (and sets no bus) when the asset cannot be instantiated.
    static bool CreatePersistentRoot(Engine::Engine& engine);
    // The four scenes, in build order, each built from its asset "Scenes/<name>".
    static void RegisterScenes(Engine::Engine& engine);
    // Appends one more scene built from "Scenes/<name>" (tools and engine test scenes).
    static void RegisterScene(Engine::Engine& engine, const std::string& name);
    // A scene opened directly (development start, or a level given on the command line) still needs
    // the boot objects: loads "Boot" on top unless the level file manager already exists.
    static void EnsureBootLoaded(Engine::Engine& engine);
};

}  // namespace Vantoro::Core
