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
    : engine_(engine), backend_(std::move(backend)) {}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateNull(Engine& engine, Vec2 screenSize) {
    return std::make_unique<Renderer>(engine, std::make_unique<NullRenderBackend>(screenSize));
}

std::unique_ptr<Renderer> Renderer::CreateOpenGl(Engine& engine, Window& window) {
    auto backend = GlRenderBackend::Create(window);
    if (!backend) return nullptr;
    return std::make_unique<Renderer>(engine, std::move(backend));
}

std::vector<Camera*> Renderer::CamerasInOrder() const {
    auto cameras = engine_.FindObjectsOfType<Camera>();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

SceneLighting Renderer::Lighting() const {
    SceneLighting lighting;
    if (const Light* light = engine_.FindObjectOfType<Light>()) {
        lighting.direction = glm::normalize(light->transform().forward());
        lighting.color = Vec3(light->color) * light->intensity;
        lighting.ambient = Vec3(light->ambientColor);
    }
    return lighting;
}

const RenderQueue& Renderer::BuildQueue(Camera& camera) {
    camera.SetScreenSize(screenSize());
    renderers_ = engine_.FindObjectsOfType<RenderComponent>();
    scratchSeen_.clear();
    queue_.Build(camera, camera.View(), renderers_, scratchSeen_);
    return queue_;
}

void Renderer::RenderCamera(Camera& camera, const SceneLighting& lighting, std::vector<RenderComponent*>& seen) {
    camera.SetScreenSize(screenSize());
    const CameraView view = camera.View();
    queue_.Build(camera, view, renderers_, seen);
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
    renderers_ = engine_.FindObjectsOfType<RenderComponent>();
    std::vector<RenderComponent*> seen;
    const SceneLighting lighting = Lighting();
    for (Camera* camera : CamerasInOrder()) RenderCamera(*camera, lighting, seen);
    stats_.uiQuads = uiDrawList_.quadCount();
    backend_->DrawUi(uiDrawList_);
    uiDrawList_.Clear();
    TakeScreenshotIfDue();
    backend_->EndFrame();
    UpdateVisibility(seen);
}

void Renderer::UpdateVisibility(std::vector<RenderComponent*>& seen) {
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    stats_.renderersSeen = seen.size();
    // Callbacks may destroy or create components: judge every renderer first, then notify.
    std::vector<std::pair<Ref<Component>, bool>> changes;
    for (RenderComponent* r : renderers_) {
        const bool isSeen = std::binary_search(seen.begin(), seen.end(), r);
        if (isSeen != r->isVisible()) changes.emplace_back(Ref<Component>(r), isSeen);
    }
    for (auto& [ref, isSeen] : changes)
        if (auto* r = dynamic_cast<RenderComponent*>(ref.get())) r->UpdateVisibility(isSeen);
}

void Renderer::RequestScreenshot(std::string path, std::int64_t frame, std::function<void(bool)> done) {
    screenshotPath_ = std::move(path);
    screenshotFrame_ = frame;
    screenshotDone_ = std::move(done);
}

void Renderer::TakeScreenshotIfDue() {
    if (screenshotPath_.empty() || engine_.time().frameCount() < screenshotFrame_) return;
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
