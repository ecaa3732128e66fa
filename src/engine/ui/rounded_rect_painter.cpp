#include "engine/ui/rounded_rect_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

namespace Vantoro::Engine {
namespace {

constexpr int CORNER_TEXTURE_SIZE = 64;

std::vector<std::uint8_t> QuarterDiscCoverage() {
    std::vector<std::uint8_t> pixels(CORNER_TEXTURE_SIZE * CORNER_TEXTURE_SIZE);
    for (int row = 0; row < CORNER_TEXTURE_SIZE; ++row) {
        for (int col = 0; col < CORNER_TEXTURE_SIZE; ++col) {
            // Rows run from the top; the disc's centre is the bottom-left pixel corner.
            const float x = col + 0.5f;
            const float y = CORNER_TEXTURE_SIZE - row - 0.5f;
            const float edge = CORNER_TEXTURE_SIZE - std::sqrt(x * x + y * y);
            const float coverage = std::clamp(edge + 0.5f, 0.0f, 1.0f);
            pixels[static_cast<std::size_t>(row * CORNER_TEXTURE_SIZE + col)] =
                static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return pixels;
}

// The corner texture's uv for a corner, mirrored so the disc's centre faces the rectangle's centre.
UiUv CornerUv(bool right, bool top) {
    const float u0 = right ? 0.0f : 1.0f;
    const float v0 = top ? 0.0f : 1.0f;
    return UiUv{{u0, v0}, {1.0f - u0, 1.0f - v0}};
}

}  // namespace

const Texture& RoundedRectPainter::CornerTexture() {
    static const Texture texture(CORNER_TEXTURE_SIZE, CORNER_TEXTURE_SIZE, TextureFormat::Alpha8, QuarterDiscCoverage());
    return texture;
}

void RoundedRectPainter::Paint(UiDrawList& list, const UiRect& rect, float radius, Vec4 color) {
    const float r = std::min({radius, rect.width * 0.5f, rect.height * 0.5f});
    if (r <= 0.0f) {
        list.AddRect(rect, color);
        return;
    }
    const Texture* corner = &CornerTexture();
    const float innerWidth = rect.width - 2.0f * r;
    const float innerHeight = rect.height - 2.0f * r;
    // The middle column spans the full height; the side columns leave the corners out.
    list.AddRect(UiRect{rect.x + r, rect.y, innerWidth, rect.height}, color);
    list.AddRect(UiRect{rect.x, rect.y + r, r, innerHeight}, color);
    list.AddRect(UiRect{rect.right() - r, rect.y + r, r, innerHeight}, color);
    for (bool right : {false, true})
        for (bool top : {false, true}) {
            const UiRect cell{right ? rect.right() - r : rect.x, top ? rect.top() - r : rect.y, r, r};
            list.AddQuad(UiQuad{cell, CornerUv(right, top), color, corner});
        }
}

}  // namespace Vantoro::Engine
