#pragma once
// A loaded scene: a name, a build index and its root objects in creation order.
#include <string>
#include <vector>

namespace Vantoro::Engine {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<SceneObject*>& rootObjects() const;
    // Finds a root object by name, as scene wiring does ("MainCanvas").
    SceneObject* FindRoot(const std::string& name) const;

private:
    friend class Engine;
    friend class SceneManager;
    friend class Transform;
    void AddRoot(SceneObject* object);
    void RemoveRoot(SceneObject* object);

    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    // Removal leaves a hole (constant time, order kept); holes are closed on the next read.
    void CloseHoles() const;

    mutable std::vector<SceneObject*> roots_;
    mutable std::size_t holes_ = 0;
};

}  // namespace Vantoro::Engine
