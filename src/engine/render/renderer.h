#pragma once
// The render subsystem. Each frame, after the late updates: every enabled camera in order of depth
// renders the renderers it sees (opaque first, then transparent farthest first) lit by the first
// enabled Light; then the interface draw list is drawn over the screen and cleared; then a
// requested screenshot is taken; then visibility callbacks go out.
//
// Nothing here searches the scene: renderers, cameras and lights are in the registry while they
// are enabled, so a frame's cost follows them, not the number of objects in the scene.
//
// Backends: OpenGL (needs a Window) or null (headless). The null backend culls and sorts like the
// real one, so visibility-driven gameplay behaves the same headless.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_registry.h"
#include "engine/render/ui_draw_list.h"
#include "engine/scene/ref.h"
#include "engine/scene/subsystem.h"

namespace Vantoro::Engine {

class Engine;
class Camera;
class RenderComponent;
class Window;

struct RenderStats {
    int cameras = 0;
    std::size_t renderersSeen = 0;
    std::size_t itemsDrawn = 0;
    std::size_t uiQuads = 0;
};

class Renderer : public Subsystem {
public:
    SubsystemSlot slot() const override { return SubsystemSlot::Renderer; }
    Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;

    static std::unique_ptr<Renderer> CreateNull(Engine& engine, Vec2 screenSize = {1280.0f, 720.0f});
    // Null (logged) when the window has no usable OpenGL 3.3 context.
    static std::unique_ptr<Renderer> CreateOpenGl(Engine& engine, Window& window);
    // The engine's renderer; null when it has none (then components have nothing to join).
    static Renderer* Of(Engine& engine);

    void Render() override;

    RenderRegistry& registry() { return registry_; }
    const RenderRegistry& registry() const { return registry_; }
    RenderBackend& backend() { return *backend_; }
    Vec2 screenSize() const { return backend_->screenSize(); }
    // Filled by the interface before Render; drawn over the 3D frame, then cleared.
    UiDrawList& uiDrawList() { return uiDrawList_; }
    const RenderStats& stats() const { return stats_; }

    // Writes the frame rendered when the engine's frame count reaches `frame` (or the next frame
    // rendered if it already has) to a PNG. `done` hears whether it worked.
    void RequestScreenshot(std::string path, std::int64_t frame, std::function<void(bool)> done = {});
    bool screenshotPending() const { return !screenshotPath_.empty(); }

    // The cameras that render this frame, in order, and one camera's queue (for tools and tests).
    std::vector<Camera*> CamerasInOrder() const;
    const RenderQueue& BuildQueue(Camera& camera);

private:
    void RenderCamera(Camera& camera, const SceneLighting& lighting);
    SceneLighting Lighting() const;
    void TakeScreenshotIfDue();
    void UpdateVisibility();

    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    UiDrawList uiDrawList_;
    RenderQueue queue_;
    RenderStats stats_;
    RenderRegistry registry_;
    std::vector<RenderComponent*> seen_;                 // this frame, by any camera
    std::vector<Ref<RenderComponent>> visibleLastFrame_;
    std::vector<std::pair<Ref<RenderComponent>, bool>> visibilityChanges_;
    std::string screenshotPath_;
    std::int64_t screenshotFrame_ = 0;
    std::function<void(bool)> screenshotDone_;
};

}  // namespace Vantoro::Engine
