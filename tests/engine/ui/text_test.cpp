// Labels drawn with the shipped font through the canvas: where their glyph quads land in the
// frame's draw list, and when their layout is made again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/ui/text.h"
#include "support/ui_harness.h"

namespace Vantoro::Engine {
namespace {
using Testing::FRAME;
using Testing::UiHarness;

// Position and size are in interface units. At the harness's default size these equal pixels, so
// the label covers x 100 to 700 and y 200 to 280.
constexpr Vec2 LABEL_POSITION{100.0f, 200.0f};
constexpr Vec2 LABEL_SIZE{600.0f, 80.0f};

// Adds a label at size 32 without choosing a font, so it uses the default one. The scene object
// owns the returned label, which is valid as long as the harness keeps it.
Text& AddLabel(UiHarness& ui, const std::string& text) {
    RectTransform& rect = ui.AddRect("Label", LABEL_POSITION, LABEL_SIZE);
    Text& label = *rect.sceneObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(32.0f);
    return label;
}

// The glyph quads painted this frame; the label is the only graphic on the canvas.
std::vector<UiQuad> PaintGlyphs(UiHarness& ui) {
    // A frame runs before painting, so changes made since the last call are in the result. The
    // layout tests count on each call painting exactly once.
    ui.engine.Tick(FRAME);
    UiDrawList list;
    ui.events.Paint(list);
    std::vector<UiQuad> glyphs;
    // Clip commands carry no glyph, so they are left out of the count.
    for (const auto& command : list.commands())
        if (command.type == UiCommandType::Quad) glyphs.push_back(command.quad);
    return glyphs;
}

struct Extent {
    // The limits start inside out, so the first glyph replaces all four. With no glyphs they stay
    // that way, with left greater than right.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    float centerX() const { return (left + right) * 0.5f; }
    float centerY() const { return (bottom + top) * 0.5f; }
};

// The comparison is exact on purpose: it is used to tell whether a new layout moved the ink at
// all, not whether two layouts are close.
bool operator==(const Extent& a, const Extent& b) {
    return a.left == b.left && a.right == b.right && a.bottom == b.bottom && a.top == b.top;
}

Extent ExtentOf(const std::vector<UiQuad>& glyphs) {
    Extent e;
    for (const UiQuad& g : glyphs) {
        e.left = std::min(e.left, g.rect.x);
        e.right = std::max(e.right, g.rect.right());
        e.bottom = std::min(e.bottom, g.rect.y);
        e.top = std::max(e.top, g.rect.top());
    }
    return e;
}

// Each baked size has its own atlas, and a glyph may come from any of them. Textures are compared
// by address, so an equal copy would not match.
bool IsAtlasOf(const Font& font, const Texture* texture) {
    for (std::size_t i = 0; i < font.bakedSizes().size(); ++i)
        if (texture == &font.atlas(i)) return true;
    return false;
}

TEST(TextLabel, EveryInkedCharacterBecomesOneGlyphOfTheShippedFont) {
    struct Case {
        const char* text;
        // Characters that leave ink, so spaces do not count: "Vantoro Trials" has 14 characters
        // and 13 glyphs. They are characters and not bytes, since each Cyrillic letter takes two
        // bytes in UTF-8 but gives one glyph.
        std::size_t inked;
    };
    // The last text is split into two literals because a hex escape takes in every hex digit after
    // it, and the "a" that follows would be read as part of the escape.
    const Case cases[] = {
        {"Vantoro Trials", 13},
        {"\xD0\xA2\xD1\x80\xD0\xB0\xD1\x81\xD1\x81\xD0\xB0 7", 7},  // "Трасса 7"
        {"a b  c", 3},
        {"Caf\xC3\xA9 \xC5\xA0" "ar", 7},  // "Café Šar"
    };
    for (const Case& c : cases) {
        UiHarness ui;
        Text& label = AddLabel(ui, c.text);
        // The check has to stop the test, because the font is dereferenced for each glyph below.
        ASSERT_NE(label.font(), nullptr) << "the shipped font must load";
        const auto glyphs = PaintGlyphs(ui);
        EXPECT_EQ(glyphs.size(), c.inked) << c.text;
        for (const UiQuad& g : glyphs) {
            EXPECT_TRUE(IsAtlasOf(*label.font(), g.texture)) << c.text;
            EXPECT_EQ(g.color, label.color()) << c.text;
        }
    }
}

TEST(TextLabel, GlyphsStayInsideTheLabelAndFollowItsAlignment) {
    const UiRect box{LABEL_POSITION.x, LABEL_POSITION.y, LABEL_SIZE.x, LABEL_SIZE.y};
    // Side bearings keep ink a few pixels off the edge it is aligned to.
    constexpr float BEARING = 4.0f;
    struct Case {
        TextAlignH alignment;
        // Picks the part of the ink that the alignment should fix in place: the left edge, the
        // middle or the right edge. For the box from 100 to 700 these are expected near 100, 400
        // and 700.
        std::function<float(const Extent&)> alignedEdge;
        float expectedEdge;
    };
    const Case cases[] = {
        {TextAlignH::Left, [](const Extent& e) { return e.left; }, box.x},
        {TextAlignH::Center, [](const Extent& e) { return e.centerX(); }, box.x + box.width * 0.5f},
        {TextAlignH::Right, [](const Extent& e) { return e.right; }, box.right()},
    };
    std::vector<float> lefts;
    for (const Case& c : cases) {
        UiHarness ui;
        Text& label = AddLabel(ui, "Start race");
        label.SetAlignment(c.alignment, TextAlignV::Middle);
        const auto glyphs = PaintGlyphs(ui);
        // "Start race" has ten characters, one of them a space.
        ASSERT_EQ(glyphs.size(), 9u);
        const Extent ink = ExtentOf(glyphs);
        EXPECT_NEAR(c.alignedEdge(ink), c.expectedEdge, BEARING) << static_cast<int>(c.alignment);
        EXPECT_GE(ink.left, box.x);
        EXPECT_LE(ink.right, box.right());
        EXPECT_GE(ink.bottom, box.y);
        EXPECT_LE(ink.top, box.top());
        // The ink is rarely centred exactly, as letters differ in height, so a quarter of the font
        // size, 8 units, is allowed around the middle at y 240.
        EXPECT_NEAR(ink.centerY(), box.y + box.height * 0.5f, 32.0f * 0.25f);
        // The cases run left, centre, right, so indices 0, 1 and 2 below stand for them in that
        // order; reordering the table would break the comparison.
        lefts.push_back(ink.left);
    }
    // The same line moves right as the alignment goes from left to right, by the free width.
    const float freeWidth = lefts[2] - lefts[0];
    EXPECT_GT(freeWidth, box.width * 0.5f);
    // Centring splits the free width evenly, so the centred line starts halfway between the other
    // two.
    EXPECT_NEAR(lefts[1] - lefts[0], freeWidth * 0.5f, 1.0f);
}

TEST(TextLabel, GlyphsScaleWithTheCanvas) {
    UiHarness small({1280.0f, 720.0f});
    // Twice the reference size on both axes gives a scale of 2, so the ink should start near x 200
    // instead of 100 and be twice as high. The tolerances are in pixels.
    UiHarness large({2560.0f, 1440.0f});
    AddLabel(small, "Play");
    AddLabel(large, "Play");
    const Extent one = ExtentOf(PaintGlyphs(small));
    const Extent two = ExtentOf(PaintGlyphs(large));
    EXPECT_NEAR(two.top - two.bottom, 2.0f * (one.top - one.bottom), 2.0f);
    EXPECT_NEAR(two.left, 2.0f * one.left, 3.0f);
}

TEST(TextLayoutCache, PaintingAgainKeepsTheLayoutAndMovingOnlyMovesIt) {
    UiHarness ui;
    Text& label = AddLabel(ui, "Best time 1:02.35");
    const auto first = PaintGlyphs(ui);
    PaintGlyphs(ui);
    EXPECT_EQ(label.layoutCount(), 1u);
    // Setting the same string again must not count as a change.
    label.SetText("Best time 1:02.35");
    label.rectTransform().SetAnchoredPosition(LABEL_POSITION + Vec2(30.0f, -20.0f));
    const auto moved = PaintGlyphs(ui);
    // The count is still 1 after three paints and a move, so the position is applied to the quads
    // and is not part of the cached layout.
    EXPECT_EQ(label.layoutCount(), 1u);
    ASSERT_EQ(moved.size(), first.size());
    for (std::size_t i = 0; i < moved.size(); ++i) {
        EXPECT_FLOAT_EQ(moved[i].rect.x, first[i].rect.x + 30.0f);
        EXPECT_FLOAT_EQ(moved[i].rect.y, first[i].rect.y - 20.0f);
    }
}

TEST(TextLayoutCache, AChangedTextRelaysOut) {
    UiHarness ui;
    Text& label = AddLabel(ui, "Lap 1");
    // "Lap 1" leaves ink four times and "Lap 12 of 20" nine times, again without the spaces.
    EXPECT_EQ(PaintGlyphs(ui).size(), 4u);
    label.SetText("Lap 12 of 20");
    EXPECT_EQ(PaintGlyphs(ui).size(), 9u);
    // One layout for each of the two texts; painting adds none of its own.
    EXPECT_EQ(label.layoutCount(), 2u);
}

TEST(TextLayoutCache, EverythingThatShapesTheLayoutMakesItAgainOnce) {
    struct Case {
        const char* change;
        // Makes one change to a label that has already been laid out. The harness is passed too
        // because the canvas scale is changed through the event system and not through the label.
        std::function<void(UiHarness&, Text&)> apply;
    };
    const Case cases[] = {
        {"font size", [](UiHarness&, Text& t) { t.SetFontSize(40.0f); }},
        {"alignment", [](UiHarness&, Text& t) { t.SetAlignment(TextAlignH::Right, TextAlignV::Top); }},
        {"wrapping", [](UiHarness&, Text& t) { t.SetWrap(true); }},
        {"font", [](UiHarness&, Text& t) { t.SetFont(Font::DEFAULT_BOLD_FONT); }},
        {"rectangle size", [](UiHarness&, Text& t) { t.rectTransform().SetSizeDelta({300.0f, 80.0f}); }},
        {"canvas scale", [](UiHarness& ui, Text&) { ui.events.SetScreenSize({1920.0f, 1080.0f}); }},
    };
    for (const Case& c : cases) {
        UiHarness ui;
        // Longer than the label is wide, so wrapping breaks it.
        Text& label = AddLabel(ui, "Checkpoint reached: keep the throttle open");
        // This first paint makes layout number one, and the paint after the change makes number
        // two.
        const Extent before = ExtentOf(PaintGlyphs(ui));
        c.apply(ui, label);
        const Extent after = ExtentOf(PaintGlyphs(ui));
        // Nothing has changed since the last paint, so a layout made again here would bring the
        // count to 3.
        PaintGlyphs(ui);
        EXPECT_EQ(label.layoutCount(), 2u) << c.change;
        // The count alone would not show that the new layout reached the draw list, so the ink's
        // outline has to differ as well.
        EXPECT_FALSE(after == before) << c.change << ": the new layout is what gets painted";
    }
}

}  // namespace
}  // namespace Vantoro::Engine
