/*
 * Runs a frame: each live camera fills the shared queue and draws it through the backend, then the
 * interface goes on top and a due screenshot is taken. The cameras add what they saw to one list,
 * seen_, which is compared with the previous frame after drawing to send visibility changes. The
 * registry supplies the renderers, cameras and light.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/gpu_resource_id.h"
#include "engine/render/light.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_component.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

PassClear ClearFor(const Camera& camera) {
    PassClear clear;
    // Modes other than SolidColor, Sky and Nothing clear depth alone, leaving the colours already
    // in the target.
    clear.color = camera.clearMode == CameraClearMode::SolidColor || camera.clearMode == CameraClearMode::Sky;
    clear.depth = camera.clearMode != CameraClearMode::Nothing;
    clear.sky = camera.clearMode == CameraClearMode::Sky;
    clear.clearColor = camera.clearColor;
    clear.skyTop = camera.skyTopColor;
    clear.skyHorizon = camera.skyHorizonColor;
    return clear;
}

}  // namespace

Renderer::Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {
    // Components enabled before the renderer existed had nothing to join: take them in once.
    for (RenderComponent* renderer : engine_.FindObjectsOfType<RenderComponent>()) registry_.Add(*renderer);
    for (Camera* camera : engine_.FindObjectsOfType<Camera>()) registry_.Add(*camera);
    for (Light* light : engine_.FindObjectsOfType<Light>()) registry_.Add(*light);
}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateNull(Engine& engine, Vec2 screenSize) {
    return std::make_unique<Renderer>(engine, std::make_unique<NullRenderBackend>(screenSize));
}

std::unique_ptr<Renderer> Renderer::CreateOpenGl(Engine& engine, Window& window) {
    auto backend = GlRenderBackend::Create(window);
    if (!backend) return nullptr;
    return std::make_unique<Renderer>(engine, std::move(backend));
}

Renderer* Renderer::Of(Engine& engine) { return engine.GetSubsystem<Renderer>(); }

// Lower depth renders first, so later cameras draw over earlier ones; equal depths keep the order
// in which they were enabled.
std::vector<Camera*> Renderer::CamerasInOrder() const {
    std::vector<Camera*> cameras;
    for (Camera* camera : registry_.cameras())
        if (!camera->destroyed()) cameras.push_back(camera);
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// With no light, the defaults of SceneLighting stand. Intensity scales the colour but not the
// ambient: colour (1, 0.5, 0) at intensity 2 gives (2, 1, 0).
SceneLighting Renderer::Lighting() const {
    SceneLighting lighting;
    if (const Light* light = registry_.light()) {
        lighting.direction = glm::normalize(light->transform().forward());
        lighting.color = Vec3(light->color) * light->intensity;
        lighting.ambient = Vec3(light->ambientColor);
    }
    return lighting;
}

// Builds without drawing. The returned queue is the one RenderCamera uses, so its contents last
// only until the next build.
const RenderQueue& Renderer::BuildQueue(Camera& camera) {
    camera.SetScreenSize(screenSize());
    seen_.clear();
    queue_.Build(camera, camera.View(), registry_.renderers(), seen_);
    return queue_;
}

void Renderer::RenderCamera(Camera& camera, const SceneLighting& lighting) {
    camera.SetScreenSize(screenSize());
    const CameraView view = camera.View();
    // Appends to seen_ without clearing it, so that the list covers all cameras of the frame.
    queue_.Build(camera, view, registry_.renderers(), seen_);
    RenderTexture* target = camera.targetTexture.get();
    const PassClear clear = ClearFor(camera);
    backend_->BeginPass(view, clear, target);
    backend_->DrawItems(queue_.opaque(), lighting);
    backend_->DrawSky(clear);
    backend_->DrawItems(queue_.transparent(), lighting);
    backend_->EndPass(target);
    stats_.itemsDrawn += queue_.opaque().size() + queue_.transparent().size();
    ++stats_.cameras;
}

void Renderer::Render() {
    backend_->Release(GpuResourceId::TakeReleased());
    stats_ = {};
    backend_->BeginFrame();
    seen_.clear();
    const SceneLighting lighting = Lighting();
    for (Camera* camera : CamerasInOrder()) RenderCamera(*camera, lighting);
    stats_.uiQuads = uiDrawList_.quadCount();
    backend_->DrawUi(uiDrawList_);
    // The list is emptied each frame, so the interface must be submitted again for the next one;
    // the quad count is read before this.
    uiDrawList_.Clear();
    // Sits after the interface is drawn and before EndFrame, so the image includes the interface
    // and is read before the frame is shown.
    TakeScreenshotIfDue();
    backend_->EndFrame();
    UpdateVisibility();
}

void Renderer::UpdateVisibility() {
    // A renderer seen by two cameras is listed twice; sorting by address lets unique drop the
    // repeat and makes the binary search below valid.
    std::sort(seen_.begin(), seen_.end());
    seen_.erase(std::unique(seen_.begin(), seen_.end()), seen_.end());
    stats_.renderersSeen = seen_.size();
    // Only renderers seen last frame or this one can change: judge them all first, then notify,
    // since callbacks may destroy or create components.
    visibilityChanges_.clear();
    for (const Ref<RenderComponent>& ref : visibleLastFrame_) {
        RenderComponent* r = ref.get();
        // The isVisible() test skips renderers that already sent their message from OnDisable.
        if (r && r->isVisible() && !std::binary_search(seen_.begin(), seen_.end(), r))
            visibilityChanges_.emplace_back(ref, false);
    }
    visibleLastFrame_.clear();
    for (RenderComponent* r : seen_) {
        // If A and B were seen last frame and B and C now, A is queued as hidden, C as seen, and B
        // not at all.
        if (!r->isVisible()) visibilityChanges_.emplace_back(r, true);
        visibleLastFrame_.emplace_back(r);
    }
    // Each Ref is resolved again here, since an earlier callback may have destroyed its renderer.
    for (auto& [ref, isSeen] : visibilityChanges_)
        if (RenderComponent* r = ref.get()) r->UpdateVisibility(isSeen);
}

// Holds one request at a time: a newer one replaces the path, frame and callback of one still
// waiting.
void Renderer::RequestScreenshot(std::string path, std::int64_t frame, std::function<void(bool)> done) {
    screenshotPath_ = std::move(path);
    screenshotFrame_ = frame;
    screenshotDone_ = std::move(done);
}

void Renderer::TakeScreenshotIfDue() {
    // The frame is a lower bound, so a request for frame 10 made at frame 12 is taken at the next
    // render.
    if (screenshotPath_.empty() || engine_.time().frameCount() < screenshotFrame_) return;
    // Both members are emptied before the callback runs, so it can request another screenshot
    // without losing it.
    const std::string path = std::exchange(screenshotPath_, {});
    auto done = std::exchange(screenshotDone_, {});
    const auto pixels = backend_->ReadScreen();
    bool written = false;
    if (!pixels) Log::Error("Renderer::TakeScreenshot", "this renderer has no pixels to write to {}", path);
    else written = pixels->SavePng(path);
    if (written) Log::Info("Renderer::TakeScreenshot", "wrote {}", path);
    if (done) done(written);
}

}  // namespace Vantoro::Engine
