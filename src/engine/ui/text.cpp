/*
 * Keeps a label's text and settings and turns them into positioned glyphs only when painting needs
 * them. The setters store a value and clear layoutValid_; they load no font and measure nothing.
 * Paint then fetches the font, works out the pixel size and asks CurrentLayout, which reuses the
 * kept layout or builds a new one. Code that writes text_ or settings_ directly must clear the
 * flag too, or the old glyphs keep being drawn.
 */
#include "engine/ui/text.h"

#include <string_view>
#include <utility>

#include "engine/assets/component_fields.h"
#include "engine/scene/transform.h"

namespace Vantoro::Engine {
Text::Text() {
    SetRaycastTarget(false);
    settings_.size = DEFAULT_FONT_SIZE;
    settings_.horizontal = TextAlignH::Center;
    settings_.vertical = TextAlignV::Middle;
}

void Text::DeclareFields(FieldList<Text>& f) {
    f.Include(&Graphic::DeclareFields);
    f.Field("text", &Text::text_, "What the label says (UTF-8)");
    f.Field<float>("fontSize", &Text::fontSize, &Text::SetFontSize, "Size in interface units", FieldRange{0.0f, FIELD_MAX});
    // SetAlignment takes both axes, so each of the two alignment entries passes the other axis's
    // current value back in and leaves it unchanged.
    f.Choice<TextAlignH>(
        "alignment", &Text::horizontalAlignment,
        [](Text& t, TextAlignH h) { t.SetAlignment(h, t.verticalAlignment()); },
        {{"left", TextAlignH::Left}, {"center", TextAlignH::Center}, {"right", TextAlignH::Right}},
        "Horizontal placement in the rectangle");
    f.Choice<TextAlignV>(
        "verticalAlignment", &Text::verticalAlignment,
        [](Text& t, TextAlignV v) { t.SetAlignment(t.horizontalAlignment(), v); },
        {{"top", TextAlignV::Top}, {"middle", TextAlignV::Middle}, {"bottom", TextAlignV::Bottom}},
        "Vertical placement in the rectangle");
    f.Field<bool>(
        "wrap", [](const Text& t) { return t.settings_.wrap; }, &Text::SetWrap, "Breaks lines to fit the width");
    f.Field<float>(
        "lineSpacing", [](const Text& t) { return t.settings_.lineSpacing; },
        [](Text& t, float spacing) { t.settings_.lineSpacing = spacing; }, "Line height as a multiple of the font's",
        FieldRange{0.0f, FIELD_MAX});
    f.Field<std::string>(
        "font", [](const Text& t) { return t.fontPath_; }, &Text::SetFont, "Font asset path without extension");
    // The text and lineSpacing entries write their members without clearing the flag, so the
    // layout is dropped here for them.
    f.OnEnd([](Text& t) { t.layoutValid_ = false; });
}

void Text::SetText(std::string text) {
    // Labels fed every frame (timers, counters) mostly get the text they already show.
    if (text == text_) return;
    text_ = std::move(text);
    layoutValid_ = false;
}

void Text::SetFontSize(float size) {
    settings_.size = size;
    layoutValid_ = false;
}

void Text::SetAlignment(TextAlignH horizontal, TextAlignV vertical) {
    settings_.horizontal = horizontal;
    settings_.vertical = vertical;
    layoutValid_ = false;
}

void Text::SetWrap(bool wrap) {
    settings_.wrap = wrap;
    layoutValid_ = false;
}

// Only forgets the old font; the next font() call loads the new path. Without clearing
// fontFailed_, one failed path would block the ones set after it.
void Text::SetFont(const std::string& assetPath) {
    fontPath_ = assetPath;
    font_.reset();
    fontFailed_ = false;
    layoutValid_ = false;
}

const std::shared_ptr<Font>& Text::font() {
    // One attempt per font path: a missing font is logged once by the loader, not every frame.
    if (!font_ && !fontFailed_) {
        font_ = Font::Load(fontPath_);
        fontFailed_ = !font_;
    }
    // Null after a failed load, so callers test it before use.
    return font_;
}

// Works at the unscaled size and ignores the rectangle, so wrapping has no effect on the result.
Vec2 Text::PreferredSize() {
    const auto& f = font();
    return f ? f->MeasureText(text_, settings_.size) : Vec2(0.0f);
}

void Text::Paint(UiDrawList& list, float groupAlpha) {
    const Vec4 paint = PaintColor(groupAlpha);
    // Checked before font(), so an empty or fully transparent label does not trigger a load.
    if (text_.empty() || paint.a <= 0.0f) return;
    const auto& f = font();
    if (!f) return;
    // Laid out in screen pixels at the size the canvas scale gives, so glyphs are baked sharp.
    const float scale = transform().lossyScale().y;
    const UiRect box = ScreenRect();
    // A size of 28 under a scale of 1.5 is laid out at 42 pixels.
    const TextLayout& layout = CurrentLayout(*f, settings_.size * scale, Vec2(box.width, box.height));
    list.AddGlyphs(layout.glyphs, layout.atlas, Vec2(box.x, box.y), paint);
}

const TextLayout& Text::CurrentLayout(const Font& face, float pixelSize, Vec2 boxSize) {
    // The canvas scale and the rectangle's size come from outside, so they are compared, not flagged.
    if (layoutValid_ && pixelSize == layoutPixelSize_ && boxSize == layoutBox_) return layout_;
    // A copy, so settings_.size stays in interface units; writing pixels back would apply the
    // scale again on the next paint.
    TextLayoutSettings pixelSettings = settings_;
    pixelSettings.size = pixelSize;
    layout_ = face.Layout(text_, boxSize, pixelSettings);
    layoutPixelSize_ = pixelSize;
    layoutBox_ = boxSize;
    layoutValid_ = true;
    ++layoutCount_;
    return layout_;
}

}  // namespace Vantoro::Engine
