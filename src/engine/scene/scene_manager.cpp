/*
 * Queues scene loads against a build list and performs them as a batch when ProcessPendingLoads is
 * called. A single load first destroys the roots of the open scenes, then creates the new scene,
 * runs its builder and tells the listeners; an additive load skips the unloading and leaves the
 * active scene as it is. The manager owns the scenes, while their objects are destroyed through
 * the engine.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {

// The persistent scene stays outside scenes_, so unloading, sceneCount and GetSceneByName pass it
// by.
SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    // Objects made before the first load (start-up) need a scene to live in.
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    scenes_.back()->loaded_ = true;
    active_ = scenes_.back().get();
    persistent_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::AddToBuild(std::string name, SceneBuilder builder) {
    build_.push_back(BuildEntry{std::move(name), std::move(builder)});
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("SceneManager::LoadScene", "scene '{}' is not in the build list", name);
        return;
    }
    pending_.push_back(PendingLoad{index, mode});
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= buildCount()) {
        Log::Error("SceneManager::LoadScene", "build index {} is out of range (0..{})", buildIndex, buildCount() - 1);
        return;
    }
    pending_.push_back(PendingLoad{buildIndex, mode});
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

SceneManager::ListenerId SceneManager::AddLoadedListener(LoadedListener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void SceneManager::RemoveLoadedListener(ListenerId id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.first == id; }),
                     listeners_.end());
}

void SceneManager::ProcessPendingLoads() {
    // A load may request another load (boot hands over at once); those run on the next frame.
    inFlight_ = std::move(pending_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before builders
    // and listeners can queue into it.
    pending_.clear();
    // Loads run in request order: with single loads of A and then B queued in one frame, both are
    // built, and B's load unloads A.
    for (std::size_t i = 0; i < inFlight_.size(); ++i) PerformLoad(inFlight_[i]);
    inFlight_.clear();
}

void SceneManager::UnloadAllExceptPersistent() {
    // Subsystems are told first, while the scene's objects still exist.
    for (auto& subsystem : engine_.subsystems_) subsystem->OnSceneUnloading();
    // Refs, not pointers: a destroy callback may destroy another root itself. Objects a callback
    // makes meanwhile land in the scene being unloaded (the active one) and go in the next round;
    // what is still left after that many rounds moves to the persistent scene rather than keep
    // pointing at a freed scene.
    constexpr int MAX_UNLOAD_PASSES = 16;
    auto anyRoots = [&] {
        return std::any_of(scenes_.begin(), scenes_.end(), [](const auto& s) { return !s->rootObjects().empty(); });
    };
    for (int pass = 0; pass < MAX_UNLOAD_PASSES && anyRoots(); ++pass) {
        std::vector<Ref<SceneObject>> roots;
        for (const auto& scene : scenes_)
            for (SceneObject* root : scene->rootObjects()) roots.emplace_back(root);
        for (const Ref<SceneObject>& root : roots)
            if (SceneObject* object = root.get()) engine_.DestroyImmediate(*object);
    }
    for (const auto& scene : scenes_) {
        if (!scene->rootObjects().empty()) {
            Log::Error("SceneManager::LoadScene", "'{}' kept making objects while unloading; {} moved to the persistent scene",
                       scene->name(), scene->rootObjects().size());
            // rootObjects returns the scene's own list, so the loop walks a copy while the roots
            // move out of it.
            const std::vector<SceneObject*> left = scene->rootObjects();
            for (SceneObject* root : left) engine_.MarkPersistent(*root);
        }
        scene->loaded_ = false;
    }
    scenes_.clear();
    // The scene it pointed to has just been freed; PerformLoad sets the new one right after
    // creating it.
    active_ = nullptr;
}

void SceneManager::PerformLoad(const PendingLoad& load) {
    const BuildEntry& entry = build_[static_cast<std::size_t>(load.buildIndex)];
    if (load.mode == LoadSceneMode::Single) UnloadAllExceptPersistent();
    scenes_.push_back(std::make_unique<Scene>(entry.name, load.buildIndex));
    Scene& scene = *scenes_.back();
    if (load.mode == LoadSceneMode::Single) active_ = &scene;
    // Sends new root objects to this scene during the build. An additive load does not change
    // active_, so without this they would land in the active scene.
    building_ = &scene;
    // An entry without a builder counts as built and gives an empty scene. A builder that returns
    // false is only logged: the scene still becomes loaded and the listeners still hear of it.
    const bool built = entry.builder ? entry.builder(scene) : true;
    building_ = nullptr;
    if (!built) Log::Error("SceneManager::LoadScene", "scene '{}' did not build completely", entry.name);
    scene.loaded_ = true;
    Log::Info("SceneManager::LoadScene", "loaded \"{}\" ({})", entry.name,
              load.mode == LoadSceneMode::Single ? "single" : "additive");
    // Iterating a copy lets a listener add or remove listeners during its call; such changes take
    // effect from the next load.
    const auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener(scene, load.mode);
}

bool SceneManager::IsLoadedOrPending(const std::string& name) const {
    if (GetSceneByName(name)) return true;
    // An unknown name gives -1, which matches no queued load because both LoadScene overloads
    // reject negative indices.
    const int index = BuildIndexOf(name);
    for (const auto* loads : {&pending_, &inFlight_})
        for (const auto& load : *loads)
            if (load.buildIndex == index) return true;
    return false;
}

}  // namespace Vantoro::Engine
