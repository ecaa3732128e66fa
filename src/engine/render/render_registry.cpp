/*
 * Keeps flat lists of the enabled renderers, cameras and lights. Renderers store their own index,
 * which makes joining and leaving constant time at the cost of order; cameras and lights are
 * searched linearly and keep theirs.
 */
#include "engine/render/render_registry.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_component.h"

namespace Vantoro::Engine {
namespace {

template <typename T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <typename T>
void RemoveKeepingOrder(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

void RenderRegistry::Add(RenderComponent& renderer) {
    // A slot of -1 means not a member; otherwise it is the renderer's index in renderers_.
    if (renderer.registrySlot_ >= 0) return;
    renderer.registrySlot_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&renderer);
}

void RenderRegistry::Remove(RenderComponent& renderer) {
    const int slot = renderer.registrySlot_;
    if (slot < 0) return;
    // The last renderer takes the leaver's slot.
    RenderComponent* last = renderers_.back();
    // Removing A from [A, B, C] gives [C, B]. When the leaver is itself last, the next line
    // rewrites its own slot, so the reset to -1 has to come afterwards.
    renderers_[static_cast<std::size_t>(slot)] = last;
    last->registrySlot_ = slot;
    renderers_.pop_back();
    renderer.registrySlot_ = -1;
}

void RenderRegistry::Add(Camera& camera) { AddOnce(cameras_, camera); }
void RenderRegistry::Remove(Camera& camera) { RemoveKeepingOrder(cameras_, camera); }
void RenderRegistry::Add(Light& light) { AddOnce(lights_, light); }
void RenderRegistry::Remove(Light& light) { RemoveKeepingOrder(lights_, light); }

Light* RenderRegistry::light() const {
    for (Light* light : lights_)
        if (!light->destroyed()) return light;
    return nullptr;
}

}  // namespace Vantoro::Engine
