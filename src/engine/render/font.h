#pragma once
// A TrueType font baked into glyph atlases in CPU memory (no GL context needed), for measuring and
// laying out interface text. Covers Basic Latin, Latin-1, Latin Extended-A, Cyrillic and a few
// punctuation marks; other characters draw as "?".
//
// Sizes are pixel heights of a line's em (the font size a text widget asks for). The font is
// baked at a few sizes; a request uses the nearest bake at or above it, scaled down, so text stays
// sharp from small captions to 1080p headlines.
//
// Layout coordinates: pixels, origin at the bottom-left of the layout box, y up (the UiDrawList
// frame); pass the box's bottom-left as the origin to UiDrawList::AddGlyphs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math_types.h"
#include "engine/render/texture.h"
#include "engine/render/ui_draw_list.h"

namespace Vantoro::Engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextLayoutSettings {
    float size = 16.0f;
    TextAlignH horizontal = TextAlignH::Left;
    TextAlignV vertical = TextAlignV::Top;
    bool wrap = false;          // break lines at spaces to fit the box width
    float lineSpacing = 1.0f;   // multiple of the font's line height
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    const Texture* atlas = nullptr;  // the atlas every glyph's uv refers to
    Vec2 size{0.0f};                 // extent of the laid-out lines
    int lineCount = 0;
};

class Font {
public:
    static constexpr const char* DEFAULT_FONT = "Fonts/DejaVuSans";
    static constexpr const char* DEFAULT_BOLD_FONT = "Fonts/DejaVuSans-Bold";

    // A ".ttf" asset by path without extension, baked once and cached; nullptr (logged) on failure.
    static std::shared_ptr<Font> Load(const std::string& assetPath);
    static std::shared_ptr<Font> Default() { return Load(DEFAULT_FONT); }
    static std::shared_ptr<Font> FromTtfBytes(std::vector<std::uint8_t> ttf, const std::string& nameForLog);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Width of the widest line and height of all lines ("\n" breaks lines), without wrapping.
    Vec2 MeasureText(std::string_view utf8, float size) const;
    float LineHeight(float size) const;
    float Ascent(float size) const;
    bool HasGlyph(char32_t codepoint) const;

    // Lines aligned inside a box of `boxSize`; text may overflow the box (clip it with the draw list).
    TextLayout Layout(std::string_view utf8, Vec2 boxSize, const TextLayoutSettings& settings) const;

    // The baked sizes, smallest first, and their atlases (for tests and tools).
    const std::vector<float>& bakedSizes() const;
    const Texture& atlas(std::size_t bakeIndex) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace Vantoro::Engine
