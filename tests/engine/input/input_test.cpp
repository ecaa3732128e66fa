/*
 * Checks how Input turns queued events into state for one frame: key and button edges, held keys,
 * touches, scroll and text. The fixture's Frame pushes events and then calls BeginFrame, and the
 * queries that follow describe that frame until the next BeginFrame. The left mouse button also
 * appears as a touch, so several tests read one press through both the button and the touch
 * queries. The last tests cover key names and values outside the key and button ranges.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace Vantoro::Engine {
namespace {

InputEvent KeyEvent(InputEventType type, Key key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

// For touch events button carries the finger id instead of a mouse button.
InputEvent PointerEvent(InputEventType type, Vec2 position, int button = 0) {
    InputEvent e;
    e.type = type;
    e.position = position;
    e.button = button;
    return e;
}

// gtest builds a new fixture for each test, so no key or touch carries over from one test to
// another.
class InputFrames : public testing::Test {
protected:
    // Pushes first, since events take effect only at BeginFrame. Without arguments it advances one
    // empty frame, which is how the tests let edges expire.
    void Frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& e : events) input.Push(e);
        input.BeginFrame();
    }
    Input input;
};

TEST_F(InputFrames, KeyEdgesLastOneFrameAndHoldingLastsUntilRelease) {
    Frame({KeyEvent(InputEventType::KeyDown, Key::Right)});
    EXPECT_TRUE(input.GetKeyDown(Key::Right));
    EXPECT_TRUE(input.GetKey(Key::Right));
    EXPECT_TRUE(input.anyKeyDown());

    Frame({KeyEvent(InputEventType::KeyDown, Key::Right)});  // key repeat is not a new press
    EXPECT_FALSE(input.GetKeyDown(Key::Right));
    EXPECT_TRUE(input.GetKey(Key::Right));

    Frame();
    EXPECT_TRUE(input.GetKey(Key::Right));
    // anyKeyDown reports new presses, so it is false here although Right is still held.
    EXPECT_FALSE(input.anyKeyDown());

    Frame({KeyEvent(InputEventType::KeyUp, Key::Right)});
    EXPECT_TRUE(input.GetKeyUp(Key::Right));
    EXPECT_FALSE(input.GetKey(Key::Right));

    Frame();
    EXPECT_FALSE(input.GetKeyUp(Key::Right));
    EXPECT_FALSE(input.GetKey(Key::Left));
}

// Edges are kept apart from the held state, so a tap shorter than one frame is still seen by code
// that polls once per frame.
TEST_F(InputFrames, PressAndReleaseInOneFrameShowBothEdges) {
    Frame({KeyEvent(InputEventType::KeyDown, Key::Space), KeyEvent(InputEventType::KeyUp, Key::Space)});
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));
}

TEST_F(InputFrames, ReleaseOfAnUnpressedKeyIsIgnored) {
    Frame({KeyEvent(InputEventType::KeyUp, Key::A)});
    EXPECT_FALSE(input.GetKeyUp(Key::A));
}

TEST_F(InputFrames, EventsWaitForTheNextFrame) {
    input.Push(KeyEvent(InputEventType::KeyDown, Key::Escape));
    // KEY_BACK reads the same key as Key::Escape.
    EXPECT_FALSE(input.GetKey(KEY_BACK));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KEY_BACK));
}

TEST_F(InputFrames, MouseStandsInForTheFirstTouchThroughItsPhases) {
    Frame({PointerEvent(InputEventType::PointerDown, {640, 360})});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, Input::MOUSE_TOUCH_ID);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, Vec2(640, 360));
    EXPECT_TRUE(input.GetMouseButtonDown(0));

    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

    // Moves within one frame add up: (640, 360) to (650, 355) to (660, 350) gives a delta of (20,
    // -10), not the last step of (10, -5).
    Frame({PointerEvent(InputEventType::PointerMove, {650, 355}), PointerEvent(InputEventType::PointerMove, {660, 350})});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(20, -10));
    EXPECT_EQ(input.mouseDelta(), Vec2(20, -10));

    Frame({PointerEvent(InputEventType::PointerUp, {660, 350})});
    // An ended touch stays listed for the frame of its release so that its Ended phase can be
    // read; the next BeginFrame removes it.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));

    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputFrames, OtherMouseButtonsAndHoverDoNotTouch) {
    Frame({PointerEvent(InputEventType::PointerMove, {10, 10}), PointerEvent(InputEventType::PointerDown, {10, 10}, 1)});
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.GetMouseButton(7));
}

TEST_F(InputFrames, RealTouchesComeBeforeTheMouse) {
    // Here 4 is the finger id. The finger is pushed after the mouse press yet listed first, so the
    // order depends on the kind of touch and not on arrival.
    InputEvent finger = PointerEvent(InputEventType::TouchDown, {100, 200}, 4);
    Frame({PointerEvent(InputEventType::PointerDown, {1, 2}), finger});
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 4);
    EXPECT_EQ(input.GetTouch(1).fingerId, Input::MOUSE_TOUCH_ID);

    finger.type = InputEventType::TouchUp;
    Frame({finger});
    // The ended finger still holds index 0 in this frame, and the mouse moves from index 1 to 0
    // only in the next. Code that follows a touch across frames must therefore match fingerId, not
    // the index.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, Input::MOUSE_TOUCH_ID);
}

TEST_F(InputFrames, ReleaseAllReportsReleasesAndCancelsTouches) {
    Frame({KeyEvent(InputEventType::KeyDown, Key::Up), PointerEvent(InputEventType::PointerDown, {5, 5})});
    EXPECT_FALSE(input.focusLost());
    input.ReleaseAll();
    Frame();
    EXPECT_TRUE(input.focusLost()) << "for the frame after the loss only";
    EXPECT_TRUE(input.GetKeyUp(Key::Up));
    EXPECT_FALSE(input.GetKey(Key::Up));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    ASSERT_EQ(input.touchCount(), 1);
    // Canceled rather than Ended lets a caller tell an interrupted touch from a lifted one,
    // although the mouse button itself reports a normal release.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_FALSE(input.focusLost());
    EXPECT_EQ(input.touchCount(), 0);
}

// ReleaseAll acts at its place in the queue: A was pressed before it and ends up released, while B
// was pressed after it and stays held.
TEST_F(InputFrames, EventsQueuedAfterReleaseAllSurviveIt) {
    input.Push(KeyEvent(InputEventType::KeyDown, Key::A));
    input.ReleaseAll();
    input.Push(KeyEvent(InputEventType::KeyDown, Key::B));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(Key::A));
    EXPECT_TRUE(input.GetKey(Key::B));
}

TEST_F(InputFrames, ScrollAndTextCollectPerFrame) {
    InputEvent scroll;
    scroll.type = InputEventType::Scroll;
    scroll.scroll = 1.5f;
    InputEvent text;
    text.type = InputEventType::Text;
    text.text = "ab";
    Frame({scroll, scroll, text, text});
    // 1.5 + 1.5 is exact in floating point, so an equality check is enough.
    EXPECT_EQ(input.scrollDelta(), 3.0f);
    EXPECT_EQ(input.textThisFrame(), "abab");
    Frame();
    EXPECT_EQ(input.scrollDelta(), 0.0f);
    EXPECT_EQ(input.textThisFrame(), "");
}

TEST(KeyNames, EveryKeyRoundTripsThroughItsName) {
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key key = static_cast<Key>(i);
        // Two keys sharing one name would fail here, because the lookup can return only one of
        // them.
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    // Lookup accepts a different letter case, but a misspelt name gives Key::Unknown.
    EXPECT_EQ(KeyFromName("right"), Key::Right);
    EXPECT_EQ(KeyFromName("Rigth"), Key::Unknown);
    EXPECT_STREQ(KeyName(Key::Count), "Unknown");
}

}  // namespace
}  // namespace Vantoro::Engine

namespace Vantoro::Engine {
namespace {

TEST(InputKeys, KeysOutsideTheTableReadAsUpAndAreIgnoredWhenPushed) {
    Input input;
    // Key::Count is one past the last key, so using it unchecked as an index would run off a table
    // of keys.
    input.Push({InputEventType::KeyDown, Key::Count});
    // Button -1 must be dropped and not taken for the left button, which would start a touch.
    input.Push({InputEventType::PointerDown, Key::Unknown, -1, Vec2(5.0f)});
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(Key::Count));
    EXPECT_FALSE(input.GetKeyDown(Key::Count));
    EXPECT_FALSE(input.anyKeyDown());
    EXPECT_EQ(input.touchCount(), 0) << "a side button is not the first touch";
}

}  // namespace
}  // namespace Vantoro::Engine
