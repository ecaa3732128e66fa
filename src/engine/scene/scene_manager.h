#pragma once
// Scenes by name and build index, loaded alone or additively. Loads requested during a frame take
// effect at its end, after deferred destruction, so no callback sees a half-unloaded scene.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace Vantoro::Engine {

class Engine;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    // Fills a freshly created scene with its objects (from its asset, or built in code by tests).
    using SceneBuilder = std::function<bool(Scene& scene)>;
    using LoadedListener = std::function<void(Scene& scene, LoadSceneMode mode)>;
    using ListenerId = int;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // The build list: index = order of registration ("Boot" 0, "MainMenu" 1, ...).
    void AddToBuild(std::string name, SceneBuilder builder);
    int buildCount() const { return static_cast<int>(build_.size()); }
    int BuildIndexOf(const std::string& name) const;

    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    bool loadPending() const { return !pending_.empty(); }
    // The scene is open, or a load of it waits for the end of the frame.
    bool IsLoadedOrPending(const std::string& name) const;

    Scene* activeScene() const { return active_; }
    void SetActiveScene(Scene& scene) { active_ = &scene; }
    Scene* GetSceneByName(const std::string& name) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene* GetSceneAt(int i) const { return scenes_[static_cast<std::size_t>(i)].get(); }
    // Holds the objects marked persistent; it is never unloaded.
    Scene& persistentScene() { return *persistent_; }
    // Where CreateObject puts a new root: the scene being built during a load, else the active one.
    Scene* sceneForNewObjects() const { return building_ ? building_ : active_; }

    ListenerId AddLoadedListener(LoadedListener listener);
    void RemoveLoadedListener(ListenerId id);

    // Frame loop: performs the loads requested so far.
    void ProcessPendingLoads();

private:
    struct BuildEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingLoad {
        int buildIndex;
        LoadSceneMode mode;
    };
    void PerformLoad(const PendingLoad& load);
    void UnloadAllExceptPersistent();

    Engine& engine_;
    std::vector<BuildEntry> build_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<PendingLoad> pending_;
    // The batch being performed now: still "pending" for a scene that asks during the build.
    std::vector<PendingLoad> inFlight_;
    std::vector<std::pair<ListenerId, LoadedListener>> listeners_;
    ListenerId nextListener_ = 1;
};

}  // namespace Vantoro::Engine
