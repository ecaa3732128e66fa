/*
 * Drives real widgets in a UiHarness with simulated pointer and keyboard input, then checks what
 * they hold, show and report. Each test builds a fresh harness, adds a slider, toggle, scroll view
 * or text field at known screen coordinates, and sends clicks, drags or keys at positions worked
 * out from that layout. ScrollScene and InputScene build the larger widget trees and keep pointers
 * into the harness, so the harness has to be created first. Screen y grows upwards, which decides
 * the sign of the drag and scroll expectations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_trigger.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "support/ui_harness.h"

namespace Vantoro::Engine {
namespace {
using Testing::UiHarness;

// A 200-unit slider whose lower-left corner is at (100, 100), 20 units tall.
Slider& MakeSlider(UiHarness& ui, Slider::Direction direction = Slider::Direction::LeftToRight) {
    // The long side has to lie along the direction of travel, so vertical sliders swap to 20 x 200
    // and stay 200 units long from the same corner.
    const bool vertical = direction == Slider::Direction::BottomToTop || direction == Slider::Direction::TopToBottom;
    auto& slider = ui.AddWidget<Slider>("Slider", {100, 100}, vertical ? Vec2(20, 200) : Vec2(200, 20));
    slider.SetDirection(direction);
    return slider;
}

// The value is the press's distance from the slider's start divided by its length of 200. A press
// at x 150 is 50 units in, so 0.25 from the left and 1 - 0.25 = 0.75 from the right; y 250 is 150
// units up, so 0.75 from the bottom.
TEST(SliderValue, FollowsThePressAlongItsDirection) {
    struct Case {
        Slider::Direction direction;
        Vec2 press;
        float expected;
    };
    const std::vector<Case> cases = {
        {Slider::Direction::LeftToRight, {150, 110}, 0.25f}, {Slider::Direction::LeftToRight, {300, 110}, 1.0f},
        {Slider::Direction::LeftToRight, {100, 110}, 0.0f},  {Slider::Direction::RightToLeft, {150, 110}, 0.75f},
        {Slider::Direction::BottomToTop, {110, 250}, 0.75f}, {Slider::Direction::TopToBottom, {110, 250}, 0.25f},
    };
    for (const Case& c : cases) {
        UiHarness ui;
        Slider& slider = MakeSlider(ui, c.direction);
        // Starting in the middle means the 0.0 and 1.0 cases pass only if the press really moved
        // the value.
        slider.SetValue(0.5f);
        ui.Click(c.press);
        EXPECT_NEAR(slider.value(), c.expected, 1e-4f) << "press at " << c.press.x << "," << c.press.y;
    }
}

TEST(SliderValue, DragsPastTheEndsClampAndEveryChangeIsReported) {
    UiHarness ui;
    Slider& slider = MakeSlider(ui);
    std::vector<float> reported;
    slider.onValueChanged().AddListener([&](float v) { reported.push_back(v); });
    // The press at x 200 is halfway along and reports 0.5 at once; the slider ends at x 300, so
    // the rest of the drag clamps to 1.0.
    ui.Drag({200, 110}, {500, 110}, 3);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    ASSERT_FALSE(reported.empty());
    EXPECT_FLOAT_EQ(reported.front(), 0.5f);
    EXPECT_FLOAT_EQ(reported.back(), 1.0f);
    slider.SetValue(1.0f);  // no change, no report
    const auto count = reported.size();
    // Passing false silences the listeners but not the clamp: -3 still becomes 0, while the report
    // count stays as it was.
    slider.SetValue(-3.0f, false);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    EXPECT_EQ(reported.size(), count);
}

TEST(SliderValue, RangesAndWholeNumbers) {
    UiHarness ui;
    Slider& slider = MakeSlider(ui);
    slider.SetRange(0.0f, 10.0f);
    slider.SetWholeNumbers(true);
    // (163 - 100) / 200 = 0.315, which is 3.15 on the range 0 to 10 and rounds to 3. The
    // normalized value is taken from the rounded value, hence 0.3 and not 0.315.
    ui.Click({163, 110});  // 31.5 % of the way
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
    EXPECT_NEAR(slider.normalizedValue(), 0.3f, 1e-6f);
}

TEST(SliderValue, FillAndHandleShowTheValue) {
    UiHarness ui;
    Slider& slider = MakeSlider(ui);
    RectTransform& fill = ui.AddRect("Fill", slider.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform& handle = ui.AddRect("Handle", slider.transform(), {0, 0}, {0, 1}, {0, 0}, {10, 0});
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    // At 0.3 the fill covers 0.3 * 200 = 60 units, and the handle is centred 60 units from the
    // left edge, at screen x 160.
    slider.SetValue(0.3f);
    EXPECT_NEAR(fill.ScreenBounds().width(), 60.0f, 1e-3f);
    EXPECT_NEAR(handle.ScreenBounds().center().x, 160.0f, 1e-3f);
}

TEST(ToggleSwitch, ClicksFlipItAndTheCheckShowsWhileOn) {
    UiHarness ui;
    auto& toggle = ui.AddWidget<Toggle>("Toggle", {0, 0}, {60, 60});
    Image& check = ui.AddWidget("Check", {10, 10}, {40, 40}, &toggle.transform());
    // The check covers the middle of the toggle, including the press point (30, 30), so it must
    // not take pointer hits itself.
    check.SetRaycastTarget(false);
    toggle.SetCheckGraphic(&check);
    std::vector<bool> changes;
    toggle.onValueChanged().AddListener([&](bool on) { changes.push_back(on); });
    // Attaching the graphic to a toggle that is off has to hide it straight away, before any
    // click.
    EXPECT_FALSE(check.enabled());
    ui.Click({30, 30});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    ui.Click({30, 30});
    // The silent change adds no third entry to the list, yet the check graphic must still follow
    // the state.
    toggle.SetIsOn(true, false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(check.enabled());
}

// A viewport of 300 x 200 at (100, 100) over content 300 x 1000 whose top starts at the viewport's top.
struct ScrollScene {
    // The click listeners capture this, so a scene must stay where it was built: a copy would
    // leave them writing to the first object. Inertia is off so that positions are exact when a
    // drag ends.
    explicit ScrollScene(UiHarness& ui) {
        view = &ui.AddWidget<ScrollView>("Scroll", {100, 100}, {300, 200});
        content = &ui.AddRect("Content", view->transform(), {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0, 1});
        view->SetContent(content);
        view->SetAxes(false, true);
        view->SetInertia(false);
        // Rows are placed from the content's bottom edge, so row 0 at y 900 is the topmost.
        // Unscrolled, row 0 covers screen y 200 to 300 and row 1 covers 100 to 200.
        for (int row = 0; row < 10; ++row) {
            auto& button = ui.AddWidget<Button>("Row" + std::to_string(row), {0, 900.0f - row * 100.0f}, {300, 100},
                                                &content->transform());
            button.onClick().AddListener([this, row] { clicked.push_back(row); });
        }
    }
    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> clicked;
};

TEST(Scrolling, DraggingMovesTheContentAndTheDragIsNoClick) {
    UiHarness ui;
    ScrollScene scene(ui);
    // A vertical position of 1 means the top of the list and 0 the bottom. The view fraction is
    // 200 / 1000 = 0.2.
    EXPECT_FLOAT_EQ(scene.view->verticalNormalizedPosition(), 1.0f);
    EXPECT_NEAR(scene.view->viewFraction().y, 0.2f, 1e-5f);
    ui.Drag({200, 150}, {200, 250});  // push the list up by 100 units
    EXPECT_NEAR(scene.content->anchoredPosition().y, 100.0f, 1e-3f);
    // The scrollable length is content minus viewport, 1000 - 200 = 800, so 100 units of scrolling
    // lower the position from 1 to 0.875.
    EXPECT_NEAR(scene.view->verticalNormalizedPosition(), 1.0f - 100.0f / 800.0f, 1e-4f);
    EXPECT_TRUE(scene.clicked.empty()) << "the press on a row ended when the list took the drag";
    // The same point now hits row 2: the list moved up by 100, which brought that row from screen
    // y 0..100 to 100..200.
    ui.Click({200, 150});
    EXPECT_EQ(scene.clicked, (std::vector<int>{2}));
}

TEST(Scrolling, TheContentStopsAtBothEnds) {
    UiHarness ui;
    ScrollScene scene(ui);
    ui.Drag({200, 150}, {200, 120});  // pulling down at the top moves nothing
    EXPECT_NEAR(scene.content->anchoredPosition().y, 0.0f, 1e-3f);
    // Position 0 is the bottom end, where the content has moved by the full 800 units; the upward
    // drag that follows cannot push it further.
    scene.view->SetNormalizedPosition({0.0f, 0.0f});
    EXPECT_NEAR(scene.content->anchoredPosition().y, 800.0f, 1e-3f);
    ui.Drag({200, 110}, {200, 290});
    EXPECT_NEAR(scene.content->anchoredPosition().y, 800.0f, 1e-3f);
}

TEST(Scrolling, TheWheelScrollsAndReportsTheNewPosition) {
    UiHarness ui;
    ScrollScene scene(ui);
    std::vector<float> positions;
    scene.view->onValueChanged().AddListener([&](Vec2 p) { positions.push_back(p.y); });
    // The wheel event below sets no position of its own, so this move first places the pointer
    // over the list.
    InputEvent move{InputEventType::PointerMove};
    move.position = {200, 200};
    ui.engine.input().Push(move);
    InputEvent wheel{InputEventType::Scroll};
    wheel.scroll = -2.0f;  // towards the user: further down the list
    ui.engine.input().Push(wheel);
    ui.engine.Tick(Testing::FRAME);
    // The second frame has no input; it would expose a change reported twice, since exactly one
    // report is expected.
    ui.engine.Tick(Testing::FRAME);
    EXPECT_NEAR(scene.content->anchoredPosition().y, 2.0f * ScrollView::DEFAULT_SCROLL_SENSITIVITY, 1e-3f);
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_LT(positions[0], 1.0f);
}

TEST(Scrolling, RowsOutsideTheViewportAreClippedFromThePointer) {
    UiHarness ui;
    ScrollScene scene(ui);
    // Row 3 lies below the viewport, at screen y 0..100 over the empty level.
    EXPECT_EQ(ui.events.Raycast({200, 50}), nullptr);
    ui.Click({200, 50});
    EXPECT_TRUE(scene.clicked.empty());
    // Row 0 spans screen y 200 to 300 at rest, so y 280 shows that rows inside the viewport are
    // still hit.
    EXPECT_EQ(ui.events.Raycast({200, 280})->name(), "Row0");
}

TEST(Scrolling, FlickedListsGlideAndSlowDown) {
    UiHarness ui;
    ScrollScene scene(ui);
    scene.view->SetInertia(true);
    // Spreading 100 units over two steps leaves the list with speed at release, which the glide
    // then uses up.
    ui.Drag({200, 120}, {200, 220}, 2);
    const float released = scene.content->anchoredPosition().y;
    ui.engine.Tick(Testing::FRAME);
    const float afterOne = scene.content->anchoredPosition().y;
    for (int i = 0; i < 150; ++i) ui.engine.Tick(Testing::FRAME);
    const float settled = scene.content->anchoredPosition().y;
    EXPECT_GT(afterOne, released);
    EXPECT_GT(settled, afterOne);
    EXPECT_LE(settled, 800.0f + 1e-3f);
    // The comparison is exact, so the glide must end in a true zero and not in an ever smaller
    // remainder.
    EXPECT_EQ(scene.view->velocity(), Vec2(0.0f)) << "the glide has come to rest";
}

struct InputScene {
    // Label and placeholder both span the whole field, so their Image components are switched off
    // and do not lie over it.
    explicit InputScene(UiHarness& ui) {
        field = &ui.AddWidget<TextInput>("Field", {100, 100}, {400, 60});
        label = &ui.AddWidget<Text>("Label", {0, 0}, {400, 60}, &field->transform());
        placeholder = &ui.AddWidget<Text>("Placeholder", {0, 0}, {400, 60}, &field->transform());
        label->GetComponent<Image>()->SetEnabled(false);
        placeholder->GetComponent<Image>()->SetEnabled(false);
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
    }
    TextInput* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
};

TEST(TextEntry, APressFocusesTheFieldAndTypedTextGoesInAtTheCaret) {
    UiHarness ui;
    InputScene scene(ui);
    EXPECT_TRUE(scene.placeholder->enabled());
    ui.Click({200, 130});
    EXPECT_TRUE(scene.field->isFocused());
    ui.Type("Trak");
    // Left puts the caret between "a" and "k", so the "c" turns "Trak" into "Track"; End is then
    // needed for the next text to be appended.
    ui.Key(Key::Left);
    ui.Type("c");
    ui.Key(Key::End);
    ui.Type(" Ёж");
    EXPECT_EQ(scene.field->text(), "Track Ёж");
    EXPECT_EQ(scene.label->text(), "Track Ёж");
    EXPECT_FALSE(scene.placeholder->enabled());
    // Each of the two Cyrillic letters takes two bytes in UTF-8. Backspace has to remove a whole
    // character, as dropping one byte would leave broken text.
    ui.Key(Key::Backspace);
    EXPECT_EQ(scene.field->text(), "Track Ё");
}

TEST(TextEntry, KeysThatDeleteAndMoveInOneFrameKeepTheCaretInsideTheText) {
    // Deleting shortens the text before the caret moves; moving to or past the end must use the
    // shortened length.
    struct Case {
        std::vector<Key> before;  // pressed one per frame first
        std::vector<Key> together;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {{}, {Key::Backspace, Key::End}, "Trac!"},
        {{}, {Key::Backspace, Key::Right}, "Trac!"},
        {{Key::Home}, {Key::Delete, Key::End}, "rack!"},
        {{Key::Left}, {Key::Delete, Key::Right}, "Trac!"},
    };
    for (const Case& c : cases) {
        UiHarness ui;
        InputScene scene(ui);
        ui.Click({200, 130});
        ui.Type("Track");
        for (Key key : c.before) ui.Key(key);
        // All key-down events go into one frame and all key-up events into the next, so the field
        // handles the keys together. For "Track" with Backspace and End, the caret must land at 4,
        // not 5, and "!" then gives "Trac!".
        for (InputEventType type : {InputEventType::KeyDown, InputEventType::KeyUp}) {
            for (Key key : c.together) {
                InputEvent e;
                e.type = type;
                e.key = key;
                ui.engine.input().Push(e);
            }
            ui.engine.Tick(Testing::FRAME);
        }
        // The caret counts characters, not bytes, so it is compared with the decoded length, and
        // checked before more text is inserted at it.
        ASSERT_LE(scene.field->caret(), DecodeUtf8(scene.field->text()).size()) << c.expected;
        ui.Type("!");
        EXPECT_EQ(scene.field->text(), c.expected);
    }
}

TEST(TextEntry, TheFilterAndTheLimitDecideWhatIsTyped) {
    UiHarness ui;
    InputScene scene(ui);
    const std::u32string reserved = U"|\\?*<\":>[]/'";
    // Returning 0 drops the character. Dropped characters do not use up the limit: ":" and "/"
    // vanish, and "mylevel" plus "o" makes the eight characters allowed.
    scene.field->SetCharacterFilter([&](const std::string&, std::size_t, char32_t c) -> char32_t {
        return reserved.find(c) == std::u32string::npos ? c : 0;
    });
    scene.field->SetCharacterLimit(8);
    ui.Click({200, 130});
    ui.Type("my:level/one?\ttwo");
    EXPECT_EQ(scene.field->text(), "mylevelo");
}

TEST(TextEntry, EnterOrAPressElsewhereEndsTheEdit) {
    UiHarness ui;
    InputScene scene(ui);
    std::vector<std::string> ended;
    scene.field->onEndEdit().AddListener([&](const std::string& t) { ended.push_back(t); });
    ui.Click({200, 130});
    ui.Type("one");
    ui.Key(Key::Enter);
    // Enter has taken the focus away, so this text must reach no field. The next press resumes the
    // edit with the caret at the end, which is why "+" follows "one".
    ui.Type("ignored");
    ui.Click({200, 130});
    ui.Type("+");
    ui.Click({1000, 600});  // on the level
    ui.Type("ignored");
    // Exactly two reports are expected, one for Enter and one for the press outside, each carrying
    // the text at that moment.
    EXPECT_EQ(ended, (std::vector<std::string>{"one", "one+"}));
    EXPECT_EQ(scene.field->text(), "one+");
    EXPECT_EQ(ui.events.selected(), nullptr);
}

}  // namespace
}  // namespace Vantoro::Engine
