#pragma once
// What the renderer walks every frame, kept as components come and go instead of searched for:
// the enabled renderers, cameras and lights join in their OnEnable and leave in their OnDisable,
// which the engine calls before any enabled component is freed. Adding and removing are cheap: a
// renderer knows its own slot, and cameras and lights are few.
#include <vector>

namespace Vantoro::Engine {

class Camera;
class Light;
class RenderComponent;

class RenderRegistry {
public:
    // Joining twice or leaving when not a member does nothing.
    void Add(RenderComponent& renderer);
    void Remove(RenderComponent& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);

    // Renderers in no promised order; cameras and lights in the order they were enabled.
    const std::vector<RenderComponent*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The light of the scene: the first one enabled that is still on and not being destroyed.
    Light* light() const;

private:
    std::vector<RenderComponent*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
};

}  // namespace Vantoro::Engine
