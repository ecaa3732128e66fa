#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {

SceneObject* Scene::FindRoot(const std::string& name) const {
    for (SceneObject* root : roots_)
        if (root->name() == name && !root->destroyed()) return root;
    return nullptr;
}

void Scene::AddRoot(SceneObject* object) { roots_.push_back(object); }

void Scene::RemoveRoot(SceneObject* object) { roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end()); }

}  // namespace Vantoro::Engine
