#pragma once
// A label: UTF-8 text in the game's font, sized in interface units (so it scales with the
// canvas), aligned inside its rectangle, optionally wrapped. Labels do not take the pointer unless
// told to, so a caption never hides the button or the level under it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/font.h"
#include "engine/ui/graphic.h"

namespace Vantoro::Engine {

class Text : public Graphic {
public:
    static constexpr float DEFAULT_FONT_SIZE = 28.0f;

    Text();
    std::string_view TypeName() const override { return "Text"; }
    void ApplyFields(const TemplateFields& fields) override;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return settings_.size; }
    void SetFontSize(float size) { settings_.size = size; }
    TextAlignH horizontalAlignment() const { return settings_.horizontal; }
    TextAlignV verticalAlignment() const { return settings_.vertical; }
    void SetAlignment(TextAlignH horizontal, TextAlignV vertical);
    void SetWrap(bool wrap) { settings_.wrap = wrap; }
    // The font is an asset path without extension; the default is the game's sans face.
    void SetFont(const std::string& assetPath);
    const std::shared_ptr<Font>& font();

    // Size of the text on one line per "\n", in interface units; zero without a font.
    Vec2 PreferredSize();

    void Paint(UiDrawList& list, float groupAlpha) override;

private:
    std::string fontPath_ = Font::DEFAULT_FONT;
    std::shared_ptr<Font> font_;
    bool fontFailed_ = false;
    std::string text_;
    TextLayoutSettings settings_;
};

}  // namespace Vantoro::Engine
