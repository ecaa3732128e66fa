#pragma once
// Draws nothing, for headless runs: the renderer still culls, sorts and reports visibility, so
// gameplay that depends on it behaves as with a screen. It counts what it was asked to draw.
#include "engine/render/render_backend.h"

namespace Vantoro::Engine {

class NullRenderBackend : public RenderBackend {
public:
    explicit NullRenderBackend(Vec2 screenSize = {1280.0f, 720.0f}) : screenSize_(screenSize) {}

    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    Vec2 screenSize() const override { return screenSize_; }
    void BeginFrame() override { itemsDrawn_ = 0; passes_ = 0; uiCommands_ = 0; }
    void BeginPass(const CameraView&, const PassClear&, RenderTexture*) override { ++passes_; }
    void DrawItems(const std::vector<DrawItem>& items, const SceneLighting&) override { itemsDrawn_ += items.size(); }
    void DrawSky(const PassClear&) override {}
    void EndPass(RenderTexture*) override {}
    void DrawUi(const UiDrawList& list) override;
    std::shared_ptr<Texture> ReadScreen() override { return nullptr; }
    void EndFrame() override {}
    void Release(const std::vector<std::uint64_t>&) override {}

    std::size_t itemsDrawn() const { return itemsDrawn_; }
    int passes() const { return passes_; }
    std::size_t uiCommands() const { return uiCommands_; }

private:
    Vec2 screenSize_;
    std::size_t itemsDrawn_ = 0;
    int passes_ = 0;
    std::size_t uiCommands_ = 0;
};

}  // namespace Vantoro::Engine
