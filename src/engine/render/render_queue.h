#pragma once
// What one camera draws: renderers on layers it sees and inside its view, split into opaque items
// sorted nearest first (hidden pixels are rejected before shading) and transparent items sorted
// farthest first, so blended surfaces compose correctly over what lies behind them.
#include <vector>

#include "engine/render/camera_view.h"
#include "engine/render/draw_item.h"

namespace Vantoro::Engine {

class Camera;
class RenderComponent;

class RenderQueue {
public:
    // Fills the queue; renderers this camera sees are appended to `seen` (for visibility callbacks).
    void Build(const Camera& camera, const CameraView& view, const std::vector<RenderComponent*>& renderers,
               std::vector<RenderComponent*>& seen);

    const std::vector<DrawItem>& opaque() const { return opaque_; }
    const std::vector<DrawItem>& transparent() const { return transparent_; }

private:
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
    std::vector<DrawItem> collected_;
};

}  // namespace Vantoro::Engine
