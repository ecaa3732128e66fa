#pragma once
// Where draw calls go. The renderer decides what to draw; a backend only draws it: OpenGL for a
// window or the offscreen surface, null for headless runs and tests.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math_types.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_item.h"

namespace Vantoro::Engine {

class RenderTexture;
class Texture;
class UiDrawList;

struct SceneLighting {
    Vec3 direction{0.3f, -0.8f, 0.5f};   // where the light travels
    Vec3 color{1.0f};                    // colour times intensity
    Vec3 ambient{0.4f};
};

struct PassClear {
    bool color = true;
    bool depth = true;
    bool sky = false;
    Vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    Vec4 skyTop{0.0f};
    Vec4 skyHorizon{0.0f};
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Drawable size of the screen in pixels.
    virtual Vec2 screenSize() const = 0;
    virtual void BeginFrame() = 0;
    // A camera's pass into the screen or `target`.
    virtual void BeginPass(const CameraView& view, const PassClear& clear, RenderTexture* target) = 0;
    virtual void DrawItems(const std::vector<DrawItem>& items, const SceneLighting& lighting) = 0;
    // The pass's sky gradient (when it clears to sky), after the opaque items and before the
    // transparent ones: only the pixels nothing opaque covers are painted.
    virtual void DrawSky(const PassClear& clear) = 0;
    virtual void EndPass(RenderTexture* target) = 0;
    virtual void DrawUi(const UiDrawList& list) = 0;
    // The finished frame, before it is shown; null when this backend has no pixels.
    virtual std::shared_ptr<Texture> ReadScreen() = 0;
    virtual void EndFrame() = 0;
    // Resources freed on the CPU side: drop any copies.
    virtual void Release(const std::vector<std::uint64_t>& resourceIds) = 0;
};

}  // namespace Vantoro::Engine
