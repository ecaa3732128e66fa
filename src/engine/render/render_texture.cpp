/*
 * Allocates a colour texture of zeroed pixels, four bytes each, raising sizes below 1: 0 by 8
 * becomes 1 by 8.
 */
#include "engine/render/render_texture.h"

#include <algorithm>

namespace Vantoro::Engine {

RenderTexture::RenderTexture(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    color_ = std::make_unique<Texture>(width, height, TextureFormat::Rgba8,
                                       std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0));
}

}  // namespace Vantoro::Engine
