/*
 * Joins a Transform, which holds the parent and child links, to the components this object owns.
 * Searches follow those links and go back to the SceneObject of each node they reach. Components
 * live in unique_ptrs here, so the raw pointers handed out are borrowed and end with the
 * component. Both AddComponent forms pass ownership through Attach, which also registers the
 * component with the engine.
 */
#pragma once
// A named node of a scene: active flag, layer, transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Vantoro::Engine {

class Component;
class Scene;
class Engine;

class SceneObject : public Object {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return engine_; }
    // The scene of the root of this object's hierarchy.
    Scene* scene() const;
    // Reports the pending flag, so it can be true while the object is still in memory.
    bool destroyed() const { return destroyPending_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        // Tests in the order of attachment, so the first match wins when there are several. The
        // dynamic_cast also lets T be a base class of the attached component.
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        // Appends without clearing, which lets GetComponentsInChildren gather a whole subtree in
        // one vector.
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Cuts off the whole branch: below an inactive object nothing can be active in the
        // hierarchy.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_.children())
            if (auto* t = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        GetComponents<T>(out);
        for (auto* child : transform_.children())
            child->sceneObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        // Starts at this object, not at its parent, and ignores active flags.
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->sceneObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);

    Engine& engine_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool destroyCallbacksRun_ = false;  // DestroyImmediate has sent its components their callbacks
    bool freeing_ = false;              // in the batch DestroyImmediate is about to free
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    std::size_t engineSlot_ = 0;  // index in the engine's object list
    std::size_t rootSlot_ = 0;    // index in its scene's root list, while a root
    // Declared before components_, so it is destroyed after them and component destructors still
    // find a live transform.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Vantoro::Engine
