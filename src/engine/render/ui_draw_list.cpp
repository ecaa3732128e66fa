/*
 * Records quads and clip changes as one ordered command list. PushClip and PopClip also keep a
 * stack of effective clips, so the recorded rectangles need no further intersecting when drawn.
 */
#include "engine/render/ui_draw_list.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace Vantoro::Engine {

UiRect UiRect::Intersect(const UiRect& other) const {
    const float left = std::max(x, other.x);
    const float bottom = std::max(y, other.y);
    // Clamped so that separate rectangles give zero, not a negative size: spans 0..10 and 15..20
    // give 10 - 15 = -5, hence 0.
    const float w = std::max(0.0f, std::min(right(), other.right()) - left);
    const float h = std::max(0.0f, std::min(top(), other.top()) - bottom);
    return {left, bottom, w, h};
}

void UiDrawList::AddQuad(const UiQuad& quad) {
    UiDrawCommand command;
    command.type = UiCommandType::Quad;
    command.quad = quad;
    commands_.push_back(command);
    ++quadCount_;
}

void UiDrawList::AddGlyphs(const std::vector<GlyphQuad>& glyphs, const Texture* atlas, Vec2 origin, Vec4 color) {
    for (const auto& glyph : glyphs) {
        UiRect rect = glyph.rect;
        rect.x += origin.x;
        rect.y += origin.y;
        AddQuad(UiQuad{rect, glyph.uv, color, atlas});
    }
}

void UiDrawList::PushClip(const UiRect& rect) {
    // The top of the stack already includes all outer clips, so one intersection is enough.
    const UiRect effective = clipStack_.empty() ? rect : rect.Intersect(clipStack_.back());
    clipStack_.push_back(effective);
    UiDrawCommand command;
    command.type = UiCommandType::PushClip;
    command.clip = effective;
    commands_.push_back(command);
}

void UiDrawList::PopClip() {
    if (clipStack_.empty()) {
        Log::Error("UiDrawList::PopClip", "no clip to pop");
        // Returning before anything is recorded keeps pops from outnumbering pushes in commands_.
        return;
    }
    clipStack_.pop_back();
    UiDrawCommand command;
    command.type = UiCommandType::PopClip;
    commands_.push_back(command);
}

void UiDrawList::Clear() {
    commands_.clear();
    clipStack_.clear();
    quadCount_ = 0;
}

}  // namespace Vantoro::Engine
