#pragma once
// The flat list of screen-space primitives the interface hands to the renderer each frame.
//
// Coordinates are drawable pixels of the window (or of the screenshot target) with the origin at
// the bottom-left and y up, the same frame as pointer positions in Input. The renderer draws the
// commands in order, after the 3D pass, with alpha blending and no depth test, so later commands
// paint over earlier ones.
//
// Who fills it: the interface builds the list during LateFrame (or any time before Render);
// Renderer::Render draws it and then clears it, so each frame starts empty. Screen size for
// layout: Renderer::screenSize().
//
// Textures: a quad references a Texture by pointer; the texture must stay alive until the frame
// has been rendered. nullptr draws flat colour. Single-channel textures (font atlases) are drawn
// as white with the channel as coverage, so the quad colour tints the text.
#include <vector>

#include "engine/math/math_types.h"

namespace Vantoro::Engine {

class Texture;

struct UiRect {
    float x = 0.0f;       // left edge
    float y = 0.0f;       // bottom edge
    float width = 0.0f;
    float height = 0.0f;

    float right() const { return x + width; }
    float top() const { return y + height; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < top(); }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    UiRect Intersect(const UiRect& other) const;
};

// Texture coordinates with (0, 0) at the image's first (top) row, left column and (1, 1) at its
// last row, right column: the default shows the image upright in the quad.
struct UiUv {
    Vec2 topLeft{0.0f, 0.0f};
    Vec2 bottomRight{1.0f, 1.0f};
};

struct UiQuad {
    UiRect rect;
    UiUv uv;
    Vec4 color{1.0f};                   // straight (not premultiplied) RGBA, 0..1
    const Texture* texture = nullptr;   // nullptr: flat colour
};

// One glyph of laid-out text: where it goes, relative to the layout origin, and where it is in
// the font's atlas. Produced by Font::Layout.
struct GlyphQuad {
    UiRect rect;
    UiUv uv;
};

enum class UiCommandType { Quad, PushClip, PopClip };

struct UiDrawCommand {
    UiCommandType type = UiCommandType::Quad;
    UiQuad quad;      // Quad
    UiRect clip;      // PushClip: the effective scissor, already intersected with the enclosing clip
};

class UiDrawList {
public:
    void AddQuad(const UiQuad& quad);
    void AddRect(const UiRect& rect, Vec4 color) { AddQuad(UiQuad{rect, {}, color, nullptr}); }
    // Glyphs from Font::Layout, moved by `origin` (the layout box's bottom-left), tinted by `color`.
    void AddGlyphs(const std::vector<GlyphQuad>& glyphs, const Texture* atlas, Vec2 origin, Vec4 color);
    // Everything until the matching PopClip is cut to `rect` intersected with the enclosing clip.
    // Unbalanced pops are logged and ignored; clips left open are closed when the list is drawn.
    void PushClip(const UiRect& rect);
    void PopClip();

    void Clear();
    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    std::size_t quadCount() const { return quadCount_; }
    int clipDepth() const { return static_cast<int>(clipStack_.size()); }
    // The clip in force for the next command; nullptr when nothing clips.
    const UiRect* currentClip() const { return clipStack_.empty() ? nullptr : &clipStack_.back(); }

private:
    std::vector<UiDrawCommand> commands_;
    std::vector<UiRect> clipStack_;
    std::size_t quadCount_ = 0;
};

}  // namespace Vantoro::Engine
