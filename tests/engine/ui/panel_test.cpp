/*
 * Checks the animated panel helpers over simulated time and the draw commands that painting
 * produces. The helper tests start a fade, slide or scale, run a set number of frames and then
 * read the widget's state, often once midway and once at the end. The painting tests fill a
 * UiDrawList, from the event system or from RoundedRectPainter directly, and inspect its quads and
 * clips. Time moves forward through engine ticks, so a tween shows no progress until frames are
 * run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/tweener.h"
#include "engine/ui/button.h"
#include "frontend/button_fadeable_ui.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/default_behaviour_ui.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rounded_rect_painter.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "frontend/constants.h"
#include "support/ui_harness.h"

namespace Vantoro::Engine {
namespace {
using Testing::FRAME;
using Testing::UiHarness;

void Frames(UiHarness& ui, int n) {
    for (int i = 0; i < n; ++i) ui.engine.Tick(FRAME);
}

TEST(PanelHelpers, HideOnStartHidesBeforeTheFirstFrameAndShowBringsItBack) {
    UiHarness ui;
    RectTransform& panel = ui.AddRect("Panel", {0, 0}, {100, 100});
    // Adding the component with the lifecycle suspended lets hideOnStart be set before the
    // component starts; otherwise it could start with the flag's default.
    ui.engine.SuspendLifecycle();
    auto* behaviour = panel.sceneObject().AddComponent<DefaultBehaviourUI>();
    behaviour->hideOnStart = true;
    ui.engine.ResumeLifecycle();
    ui.engine.ActivateTree(panel.sceneObject());
    ui.engine.Tick(FRAME);
    EXPECT_FALSE(panel.sceneObject().activeSelf());
    behaviour->Show(true);
    // Neither Show nor Hide is followed by a tick, so both must change the active state within the
    // call.
    EXPECT_TRUE(panel.sceneObject().activeSelf());
    behaviour->Hide(false);
    EXPECT_FALSE(panel.sceneObject().activeSelf());
}

TEST(PanelHelpers, FadeableButtonsFadeToTheirOwnColourAfterAShortDelay) {
    UiHarness ui;
    auto& button = ui.AddWidget<Button>("Button", {0, 0}, {100, 100});
    Image& image = *button.GetComponent<Image>();
    // The alpha of 0.8 is what a fade in must return to; a target of full opacity would fail the
    // checks below.
    image.SetColor({0.2f, 0.6f, 1.0f, 0.8f});
    auto* fadeable = button.sceneObject().AddComponent<Frontend::ButtonFadeableUI>();

    fadeable->FadeOut(0.0f);
    EXPECT_EQ(image.color(), Vec4(0.2f, 0.6f, 1.0f, 0.0f)) << "a time of 0 applies at once";
    fadeable->FadeIn(Frontend::Constants::DEFAULT_FADE_TIME);
    // Nine tenths of the delay pass in one tick, so the fade must not have begun.
    ui.engine.Tick(Frontend::ButtonFadeableUI::FADE_IN_DELAY * 0.9f);
    EXPECT_EQ(image.color().a, 0.0f) << "still waiting out the delay";
    // These frames cover the rest of the delay and the whole fade.
    Frames(ui, 16);
    EXPECT_EQ(image.color(), Vec4(0.2f, 0.6f, 1.0f, 0.8f));
    fadeable->FadeOut(0.5f);
    fadeable->FadeIn(0.0f);  // replaces the running fade
    // The half-second fade out was started just before. If it were still running, these frames
    // would have pulled the alpha down again.
    Frames(ui, 20);
    EXPECT_EQ(image.color(), Vec4(0.2f, 0.6f, 1.0f, 0.8f));
}

TEST(PanelHelpers, PanelsSlideInFromOffScreenAndFade) {
    UiHarness ui;
    RectTransform& panel = ui.AddRect("Panel", ui.canvasTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
    auto* group = panel.sceneObject().AddComponent<CanvasGroup>();
    // The panel starts one full screen width to the right of its centred resting place.
    panel.SetAnchoredPosition({Frontend::Constants::MAX_SCREEN_WIDTH, 0});
    group->SetAlpha(0.0f);
    bool shown = false;
    // The delay holds back the slide but not the fade below, so the two run on separate clocks.
    UiTweens::AnchoredPosition(panel, {0, 0}, Frontend::Constants::DEFAULT_FULLSCREEN_MOVE_TIME).SetDelay(0.25f);
    UiTweens::Alpha(*group, 1.0f, Frontend::Constants::DEFAULT_FADE_TIME).OnComplete([&] { shown = true; });
    Frames(ui, 7);
    EXPECT_EQ(panel.anchoredPosition().x, Frontend::Constants::MAX_SCREEN_WIDTH) << "the slide waits its delay";
    Frames(ui, 10);
    // The comparison is exact, so the slide must finish on its target value and not merely close
    // to it.
    EXPECT_EQ(panel.anchoredPosition(), Vec2(0, 0));
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST(PanelHelpers, ATimerPulseGrowsAndShrinksBack) {
    UiHarness ui;
    RectTransform& timer = ui.AddRect("Timer", {600, 650}, {200, 60});
    // The callback runs in a later frame, so it gets its own copy of a Ref instead of a plain
    // reference to the widget.
    Ref<RectTransform> ref(&timer);
    Vec2 grown(0.0f);
    // The shrink is started from the completion of the growth, so the two tweens never work on the
    // scale at once. The scale noted in grown is the peak between them.
    UiTweens::Scale(timer, {1.5f, 1.5f}, 0.5f).OnComplete([ref, &grown] {
        grown = ref->scale();
        UiTweens::Scale(*ref, {1.0f, 1.0f}, 0.5f);
    });
    Frames(ui, 8);
    // Eight frames end partway through the growth; the 26 that follow cover the rest of it and the
    // whole shrink.
    EXPECT_GT(timer.scale().x, 1.0f);
    EXPECT_LT(timer.scale().x, 1.5f);
    Frames(ui, 26);
    EXPECT_EQ(grown, Vec2(1.5f));
    EXPECT_EQ(timer.scale(), Vec2(1.0f));
}

TEST(PanelHelpers, TweensOfADestroyedWidgetStopSafely) {
    UiHarness ui;
    Image& image = ui.AddWidget("Flash", {0, 0}, {10, 10});
    UiTweens::Alpha(image, 0.0f, 1.0f);
    Frames(ui, 2);
    // The image goes away two frames into a one-second fade, while the tweener still has a running
    // tween aimed at it.
    ui.engine.Destroy(image.sceneObject());
    Frames(ui, 40);
    EXPECT_EQ(Tweener::Of(ui.engine).activeCount(), 0);
}

struct PaintCase {
    const char* name;
    float groupAlpha;
    bool inactive;
    std::size_t expectedQuads;
};

TEST(Painting, CanvasesPaintTheirTreeInOrderWithGroupAlpha) {
    UiHarness ui;
    Image& back = ui.AddWidget("Back", {0, 0}, {400, 300});
    back.SetColor({0.1f, 0.2f, 0.3f, 1.0f});
    Image& front = ui.AddWidget("Front", {10, 10}, {50, 50}, &back.transform());
    front.SetColor({1, 0, 0, 1});
    // The group sits on the parent but also applies to the child, so both alphas are multiplied by
    // 0.5 while the colours stay as set.
    back.sceneObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    UiDrawList list;
    ui.events.Paint(list);
    // The parent's quad comes first and the child's second, which puts the child on top.
    ASSERT_EQ(list.quadCount(), 2u);
    EXPECT_EQ(list.commands()[0].quad.color, Vec4(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(list.commands()[1].quad.color, Vec4(1, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(list.commands()[1].quad.rect.x, 10.0f);
    front.sceneObject().SetActive(false);
    UiDrawList without;
    ui.events.Paint(without);
    EXPECT_EQ(without.quadCount(), 1u);
}

TEST(Painting, RoundedPanelsCoverTheirRectangleExactlyOnce) {
    UiDrawList list;
    const UiRect rect{100, 50, 300, 120};
    RoundedRectPainter::Paint(list, rect, 20, Vec4(1));
    float area = 0.0f;
    // The areas must add up to 300 * 120 = 36000. An overlap between pieces would raise the sum
    // and a gap would lower it.
    for (const auto& command : list.commands()) area += command.quad.rect.width * command.quad.rect.height;
    EXPECT_FLOAT_EQ(area, rect.width * rect.height);
    EXPECT_EQ(list.quadCount(), 7u);
    // A corner's outermost texel is empty and the one towards the middle is full.
    const Texture& corner = RoundedRectPainter::CornerTexture();
    // The stored corner curves towards its last column and row 0, so the opposite end, column 0 in
    // the last row, is the solid part.
    EXPECT_EQ(corner.PixelAt(corner.width() - 1, 0).a, 0.0f);
    EXPECT_EQ(corner.PixelAt(0, corner.height() - 1).a, 1.0f);
}

TEST(Painting, ScrollViewportsClipWhatTheyShow) {
    UiHarness ui;
    Image& viewport = ui.AddWidget("Viewport", {100, 100}, {200, 100});
    viewport.sceneObject().AddComponent<RectMask>();
    ui.AddWidget("Row", {0, -50}, {200, 100}, &viewport.transform());
    UiDrawList list;
    ui.events.Paint(list);
    // The four commands are the clip push, the viewport's quad, the row's quad and the clip pop.
    // The row reaches from y 50 to 150 and so hangs out of the viewport, but its quad is still
    // listed and the clip does the cutting.
    ASSERT_EQ(list.commands().size(), 4u);
    EXPECT_EQ(list.commands()[0].type, UiCommandType::PushClip);
    EXPECT_FLOAT_EQ(list.commands()[0].clip.y, 100.0f);
    EXPECT_FLOAT_EQ(list.commands()[0].clip.height, 100.0f);
    EXPECT_EQ(list.commands()[3].type, UiCommandType::PopClip);
}

}  // namespace
}  // namespace Vantoro::Engine
