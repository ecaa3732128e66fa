#pragma once
// Paints a flat-colour rectangle with rounded corners: four corner quads cut from one shared,
// smoothed quarter-disc coverage texture, and flat quads for the rest. Nine quads, no special
// shader, soft edges at any size.
#include "engine/math/math_types.h"
#include "engine/render/ui_draw_list.h"

namespace Vantoro::Engine {

class Texture;

class RoundedRectPainter {
public:
    static void Paint(UiDrawList& list, const UiRect& rect, float radius, Vec4 color);
    // The coverage texture: a quarter disc centred on its bottom-left corner.
    static const Texture& CornerTexture();
};

}  // namespace Vantoro::Engine
