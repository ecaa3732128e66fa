/*
 * Checks the default font from glyph coverage through measuring and layout down to the pixels of
 * its atlases. Expected widths and positions are computed with MeasureText and not written as
 * fixed numbers, so the layout tests hold Layout and MeasureText to the same metrics and survive a
 * change of font. Sizes and boxes are in one unit, with y growing upwards.
 */
#include <gtest/gtest.h>

#include "engine/render/font.h"

namespace Vantoro::Engine {
namespace {

class FontTest : public ::testing::Test {
protected:
    std::shared_ptr<Font> font = Font::Default();
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the font
    // without checking it again.
    void SetUp() override { ASSERT_NE(font, nullptr) << "the shipped font must load"; }
};

TEST_F(FontTest, CoversLatinLatin1AndCyrillic) {
    for (char32_t cp : {U'A', U'z', U'\u00E9', U'\u00DF', U'\u0161', U'\u0416', U'\u044F', U'\u2026'})
        EXPECT_TRUE(font->HasGlyph(cp)) << static_cast<std::uint32_t>(cp);
    // A Chinese character the font lacks; without it a HasGlyph that answered true to everything
    // would pass.
    EXPECT_FALSE(font->HasGlyph(U'\u4E2D'));
}

TEST_F(FontTest, MeasureGrowsWithTextAndSizeAndCountsLines) {
    const Vec2 small = font->MeasureText("Start", 20.0f);
    const Vec2 large = font->MeasureText("Start", 40.0f);
    EXPECT_GT(small.x, 0.0f);
    // Doubling the size should double the width, with a little room for rounding in the glyph
    // metrics.
    EXPECT_NEAR(large.x / small.x, 2.0f, 0.05f);
    EXPECT_GT(font->MeasureText("Start race", 20.0f).x, small.x);
    const Vec2 two = font->MeasureText("Start\nrace", 20.0f);
    EXPECT_NEAR(two.y - small.y, font->LineHeight(20.0f), 0.01f);
    // Ten bytes of UTF-8 for five letters, written as escapes so the source file's encoding does
    // not matter.
    EXPECT_GT(font->MeasureText("\xD0\x93\xD0\xBE\xD0\xBD\xD0\xBA\xD0\xB0", 20.0f).x, 0.0f);  // "Гонка"
}

TEST_F(FontTest, AlignmentPlacesGlyphsInTheBox) {
    const Vec2 box(400.0f, 100.0f);
    struct Case {
        TextAlignH h;
        TextAlignV v;
        float expectLeft, expectBottom;  // where the ink should sit, roughly
    };
    const Vec2 size = font->MeasureText("Play", 32.0f);
    // The box's origin is its bottom left corner, so text at the top has its bottom at box.y -
    // size.y, while bottom alignment gives 0.
    const Case cases[] = {
        {TextAlignH::Left, TextAlignV::Top, 0.0f, box.y - size.y},
        {TextAlignH::Center, TextAlignV::Middle, (box.x - size.x) / 2, (box.y - size.y) / 2},
        {TextAlignH::Right, TextAlignV::Bottom, box.x - size.x, 0.0f},
    };
    for (const auto& c : cases) {
        TextLayoutSettings settings;
        settings.size = 32.0f;
        settings.horizontal = c.h;
        settings.vertical = c.v;
        const TextLayout layout = font->Layout("Play", box, settings);
        ASSERT_EQ(layout.glyphs.size(), 4u);
        ASSERT_NE(layout.atlas, nullptr);
        // Starts above any real coordinate so the first glyph always replaces it; the smallest
        // left and bottom edges then bound the whole word.
        float left = 1e9f, bottom = 1e9f;
        for (const auto& g : layout.glyphs) {
            left = std::min(left, g.rect.x);
            bottom = std::min(bottom, g.rect.y);
        }
        EXPECT_NEAR(left, c.expectLeft, 4.0f);
        EXPECT_NEAR(bottom, c.expectBottom, 10.0f);  // descent and side bearings keep ink off the line box
    }
}

TEST_F(FontTest, WrapBreaksAtSpacesWithinTheBox) {
    TextLayoutSettings settings;
    settings.size = 20.0f;
    settings.wrap = true;
    // Wide enough for the longer half plus one unit against rounding, and too narrow for the whole
    // sentence. The only break that gives two lines is the one between the halves.
    const float width =
        std::max(font->MeasureText("Finish the level", 20.0f).x, font->MeasureText("under a minute", 20.0f).x) + 1.0f;
    const TextLayout layout = font->Layout("Finish the level under a minute", {width, 200.0f}, settings);
    EXPECT_EQ(layout.lineCount, 2);
    EXPECT_LE(layout.size.x, width);
    // The same narrow box with wrapping off must keep one line and let it overflow.
    settings.wrap = false;
    EXPECT_EQ(font->Layout("Finish the level under a minute", {width, 200.0f}, settings).lineCount, 1);
}

TEST_F(FontTest, AtlasesAreBakedOnTheCpuWithInk) {
    ASSERT_FALSE(font->bakedSizes().empty());
    for (std::size_t i = 0; i < font->bakedSizes().size(); ++i) {
        const Texture& atlas = font->atlas(i);
        EXPECT_EQ(atlas.format(), TextureFormat::Alpha8);
        std::size_t ink = 0;
        // Alpha8 stores one byte per pixel, so this counts pixels more than about half covered. A
        // blank or barely touched atlas stays under the limit.
        for (auto p : atlas.pixels()) ink += p > 128;
        EXPECT_GT(ink, 1000u);
    }
}

}  // namespace
}  // namespace Vantoro::Engine
