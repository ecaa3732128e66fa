#pragma once
// A label: UTF-8 text in the game's font, sized in interface units (so it scales with the
// canvas), aligned inside its rectangle, optionally wrapped. Labels do not take the pointer unless
// told to, so a caption never hides the button or the level under it.
//
// The layout is kept between frames and made again only when the text, the font, its size, the
// alignment, the wrapping, the rectangle's size or the canvas scale change: menus and the HUD
// repaint every frame but their labels rarely change. Moving the rectangle only moves the glyphs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/font.h"
#include "engine/ui/graphic.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class Text : public Graphic {
public:
    static constexpr float DEFAULT_FONT_SIZE = 28.0f;

    Text();
    std::string_view TypeName() const override { return "Text"; }
    static void DeclareFields(FieldList<Text>& f);

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return settings_.size; }
    void SetFontSize(float size);
    TextAlignH horizontalAlignment() const { return settings_.horizontal; }
    TextAlignV verticalAlignment() const { return settings_.vertical; }
    void SetAlignment(TextAlignH horizontal, TextAlignV vertical);
    void SetWrap(bool wrap);
    // The font is an asset path without extension; the default is the game's sans face.
    void SetFont(const std::string& assetPath);
    const std::shared_ptr<Font>& font();

    // Size of the text on one line per "\n", in interface units; zero without a font.
    Vec2 PreferredSize();

    void Paint(UiDrawList& list, float groupAlpha) override;
    // How many times this label has been laid out (profiling and tests).
    std::uint64_t layoutCount() const { return layoutCount_; }

private:
    const TextLayout& CurrentLayout(const Font& face, float pixelSize, Vec2 boxSize);

    std::string fontPath_ = Font::DEFAULT_FONT;
    std::shared_ptr<Font> font_;
    bool fontFailed_ = false;
    std::string text_;
    TextLayoutSettings settings_;
    // The kept layout and the pixel size and box it was made for; the settings' setters drop it.
    TextLayout layout_;
    float layoutPixelSize_ = 0.0f;
    Vec2 layoutBox_{0.0f};
    bool layoutValid_ = false;
    std::uint64_t layoutCount_ = 0;
};

}  // namespace Vantoro::Engine
