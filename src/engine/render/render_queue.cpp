#include "engine/render/render_queue.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/render_component.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {

void RenderQueue::Build(const Camera& camera, const CameraView& view, const std::vector<RenderComponent*>& renderers,
                        std::vector<RenderComponent*>& seen) {
    opaque_.clear();
    transparent_.clear();
    const Frustum frustum(view.viewProjection);
    for (RenderComponent* renderer : renderers) {
        // Destroyed this frame: gone from the picture at once, though freed only at its end.
        if (renderer->destroyed()) continue;
        if (!camera.SeesLayer(renderer->sceneObject().layer())) continue;
        if (!frustum.MayContain(renderer->WorldBounds())) continue;
        seen.push_back(renderer);
        collected_.clear();
        renderer->CollectDrawItems(view, collected_);
        for (const DrawItem& item : collected_) (item.material->IsTransparent() ? transparent_ : opaque_).push_back(item);
    }
    // Stable, so equal depths keep their submission order from frame to frame (no flicker).
    // Opaque items nearest first: what they hide then fails the depth test before it is shaded.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

}  // namespace Vantoro::Engine
