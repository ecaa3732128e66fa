/*
 * Checks interface layout against figures worked out by hand, first the canvas scale for different
 * windows and then the rectangles placed on that canvas. The table-driven tests build a fresh
 * UiHarness for each case, because the window size is given when the harness is made. Expected
 * values come in two units: ScreenBounds is in screen pixels, while a RectTransform's size is in
 * interface units, and the canvas scale factor links them. ExpectNear compares both axes and
 * labels a failure.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "support/ui_harness.h"

namespace Vantoro::Engine {
namespace {
using Testing::UiHarness;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

struct ScaleCase {
    Vec2 screen;
    float match;
    float expectedScale;
};

TEST(CanvasScale, FollowsTheWindowWithTheMatchFactor) {
    // The reference size is 1280x720. Match 0 follows the width, so 2560x720 gives 2560 / 1280 =
    // 2, and match 1 follows the height, giving 720 / 720 = 1. In between the two ratios blend
    // geometrically: 2560x360 has ratios 2 and 0.5, and match 0.5 gives 1, where a plain average
    // would give 1.25.
    const std::vector<ScaleCase> cases = {
        {{1280, 720}, 0.5f, 1.0f},   {{1920, 1080}, 0.5f, 1.5f}, {{1920, 1080}, 0.0f, 1.5f},
        {{2560, 720}, 0.0f, 2.0f},   {{2560, 720}, 1.0f, 1.0f},  {{2560, 360}, 0.5f, 1.0f},
        {{640, 720}, 0.0f, 0.5f},    {{640, 720}, 1.0f, 1.0f},
    };
    for (const ScaleCase& c : cases) {
        UiHarness ui(c.screen);
        ui.canvas->SetMatchWidthOrHeight(c.match);
        ui.engine.Tick(Testing::FRAME);
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.expectedScale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
        // The canvas covers the whole window in its own units: 640x720 at scale 0.5 is 1280x1440.
        ExpectNear(ui.canvas->rectTransform().size(), c.screen / c.expectedScale, "canvas size in interface units");
    }
}

TEST(CanvasScale, ConstantPixelSizeIgnoresTheWindow) {
    UiHarness ui({1920, 1080});
    ui.canvas->SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
    ui.canvas->SetConstantScaleFactor(2.0f);
    ui.engine.Tick(Testing::FRAME);
    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 2.0f);
    // At a fixed scale of 2 the 1920x1080 window is 960x540 units, whatever the reference size.
    ExpectNear(ui.canvas->rectTransform().size(), {960, 540}, "canvas size");
}

// One layout seen at the reference size and at 1080p: the same interface units, 1.5x the pixels.
struct AnchorCase {
    const char* name;
    // Anchors are fractions of the parent, position is the pivot's offset from them, and size is
    // added to the span between them. The bottom bar spans the full 1280, so size -40 makes it
    // 1240 wide, starting at x 20. The corner box has its pivot at (1280 - 10, 720 - 20) = (1270,
    // 700), so its lower-left is (1170, 650).
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expectedAt720;  // screen pixels at 1280x720
};

TEST(RectLayout, AnchorsPlaceAndStretchUnderTwoWindowSizes) {
    const std::vector<AnchorCase> cases = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{540, 310}, {200, 100}}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {{1170, 650}, {100, 50}}},
        {"bottom bar stretched", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 80}, {{20, 0}, {1240, 80}}},
        {"full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {1280, 720}}},
        {"left column", {0, 0}, {0, 1}, {0, 0.5f}, {30, 0}, {120, -100}, {{30, 50}, {120, 620}}},
    };
    for (const AnchorCase& c : cases) {
        for (float scale : {1.0f, 1.5f}) {
            UiHarness ui(Vec2(1280, 720) * scale);
            RectTransform& rect = ui.AddRect(c.name, ui.canvasTransform(), c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
            ui.engine.Tick(Testing::FRAME);
            const Rect bounds = rect.ScreenBounds();
            ExpectNear(bounds.min, c.expectedAt720.min * scale, c.name);
            ExpectNear(bounds.size, c.expectedAt720.size * scale, c.name);
            // The size in interface units is not multiplied by the scale; it stays the same in
            // both windows.
            ExpectNear(rect.size(), c.expectedAt720.size, c.name);
        }
    }
}

TEST(RectLayout, ChildrenFollowTheirParentsSizeAndPosition) {
    UiHarness ui;
    RectTransform& panel = ui.AddRect("Panel", {100, 100}, {400, 300});
    // The child stretches over the whole panel with size -20, which leaves a margin of 10 on each
    // side, so its corner is at 100 + 10 = 110.
    RectTransform& inner = ui.AddRect("Inner", panel.transform(), {0, 0}, {1, 1}, {0, 0}, {-20, -20});
    ExpectNear(inner.ScreenBounds().min, {110, 110}, "inset child");
    // No frame runs between these changes and the checks, so the child's bounds must already
    // reflect the parent: 600 - 20 = 580 wide and 300 - 20 = 280 high.
    panel.SetSizeDelta({600, 300});
    ExpectNear(inner.ScreenBounds().size, {580, 280}, "child restretched at once");
    panel.SetAnchoredPosition({0, 0});
    ExpectNear(inner.ScreenBounds().min, {10, 10}, "child moved with its parent");
}

TEST(RectLayout, OffsetsAndEdgeInsetsKeepTheOtherCornerInPlace) {
    UiHarness ui;
    RectTransform& panel = ui.AddRect("Panel", ui.canvasTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel.SetOffsetMin({10, 20});
    // The upper-right offset is measured from the parent's far corner, so negative values go
    // inwards: 1280 - 30 = 1250 and 720 - 40 = 680.
    panel.SetOffsetMax({-30, -40});
    ExpectNear(panel.ScreenBounds().min, {10, 20}, "lower-left margin");
    ExpectNear(panel.ScreenBounds().max(), {1250, 680}, "upper-right margin");

    RectTransform& row = ui.AddRect("Row", panel.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    row.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 50, 200);
    // The top inset is measured downwards from the panel's top at 680, so the row's lower edge is
    // at 680 - 5 - 60 = 615. Each call sets one axis and must leave the other as it was.
    row.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 60);
    ExpectNear(row.ScreenBounds().min, {60, 680 - 5 - 60}, "pinned to the left and top edges");
    ExpectNear(row.ScreenBounds().size, {200, 60}, "size along each pinned axis");
}

TEST(RectLayout, ScaleAndRotationComeFromTheTransform) {
    UiHarness ui;
    RectTransform& box = ui.AddRect("Box", ui.canvasTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    box.SetScale({2, 2});
    ExpectNear(box.ScreenBounds().size, {200, 100}, "scaled about the pivot");
    ExpectNear(box.ScreenBounds().center(), {640, 360}, "pivot stays put");
    // The scale goes back to 1 so that the rotation alone accounts for the next bounds.
    box.SetScale({1, 1});
    box.transform().SetLocalEulerAngles({0, 0, 90});
    ExpectNear(box.ScreenBounds().size, {50, 100}, "a quarter turn swaps the extents");
    // After the turn the box covers x 615 to 665 and y 310 to 410. The first point lies outside
    // the unrotated box and the second lies inside it, so the hit test has to take the rotation
    // into account.
    EXPECT_TRUE(box.ContainsScreenPoint({640, 400}));
    EXPECT_FALSE(box.ContainsScreenPoint({680, 360}));
}

TEST(IconSizing, KeepsTheHeightAndTakesThePicturesProportions) {
    struct Case {
        int width, height;
        float expectedWidth;
    };
    // The expected width is the height of 80 times the picture's width over its height: 80 * 128 /
    // 64 = 160 and 80 * 32 / 128 = 20. The starting width of 300 must not influence it.
    for (const Case& c : std::vector<Case>{{64, 64, 80}, {128, 64, 160}, {32, 128, 20}}) {
        UiHarness ui;
        Image& icon = ui.AddWidget("Icon", {0, 0}, {300, 80});
        // The pixels can be blank because the dimensions decide the result, but the buffer must
        // hold four bytes per pixel for Rgba8.
        icon.SetIconSprite(std::make_shared<Texture>(c.width, c.height, TextureFormat::Rgba8,
                                                      std::vector<std::uint8_t>(static_cast<std::size_t>(c.width * c.height * 4))));
        EXPECT_FLOAT_EQ(icon.rectTransform().size().y, 80.0f);
        EXPECT_FLOAT_EQ(icon.rectTransform().size().x, c.expectedWidth) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace Vantoro::Engine
