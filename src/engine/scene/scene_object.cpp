/*
 * Keeps an object's active state, layer and component ownership, reading its effective activity
 * and its scene through the parent chain instead of storing them on each child.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/component.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->sceneObject().activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent both results are false, so only the flag changes and the engine is
    // not told. When they differ, !wasActive is the new effective state.
    if (wasActive != activeInHierarchy()) engine_.HierarchyActivationChanged(*this, !wasActive);
}

void SceneObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (Transform* child : transform_.children()) child->sceneObject().SetLayerRecursively(layer);
}

Scene* SceneObject::scene() const {
    const Transform& root = const_cast<Transform&>(transform_).root();
    return root.sceneObject().scene_;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    // Registered last, so the back pointer and ownership are already set. The reference survives
    // the move because the component itself stays where it is.
    engine_.RegisterComponent(c);
}

}  // namespace Vantoro::Engine
