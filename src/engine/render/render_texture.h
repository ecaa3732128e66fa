#pragma once
// A target a camera can render into instead of the window (the editor minimap). Its colour is a
// Texture the interface can show like any sprite; on the OpenGL backend that texture is the GPU
// image itself. With readBackToCpu set, each render also copies the pixels into the CPU texture
// (slow; for tests and tools).
#include <memory>

#include "engine/render/texture.h"

namespace Vantoro::Engine {

class RenderTexture {
public:
    RenderTexture(int width, int height);

    int width() const { return color_->width(); }
    int height() const { return color_->height(); }
    Texture& colorTexture() { return *color_; }
    const Texture& colorTexture() const { return *color_; }

    bool readBackToCpu = false;

private:
    std::unique_ptr<Texture> color_;
};

}  // namespace Vantoro::Engine
