/*
 * Keeps a scene's roots in order with cheap removal: each root stores its own index, so RemoveRoot
 * needs no search, and reads go through rootObjects, which compacts the list first.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {

const std::vector<SceneObject*>& Scene::rootObjects() const {
    CloseHoles();
    return roots_;
}

SceneObject* Scene::FindRoot(const std::string& name) const {
    for (SceneObject* root : rootObjects())
        if (root->name() == name && !root->destroyed()) return root;
    return nullptr;
}

void Scene::AddRoot(SceneObject* object) {
    object->rootSlot_ = roots_.size();
    roots_.push_back(object);
}

void Scene::RemoveRoot(SceneObject* object) {
    const std::size_t slot = object->rootSlot_;
    // Removing a root twice stops here, so holes_ counts each gap once.
    if (slot >= roots_.size() || roots_[slot] != object) return;
    roots_[slot] = nullptr;
    ++holes_;
}

void Scene::CloseHoles() const {
    if (holes_ == 0) return;
    roots_.erase(std::remove(roots_.begin(), roots_.end(), nullptr), roots_.end());
    // With A, hole, C, the last root moves from slot 2 to 1; RemoveRoot would miss it under the
    // old number.
    for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootSlot_ = i;
    holes_ = 0;
}

}  // namespace Vantoro::Engine
