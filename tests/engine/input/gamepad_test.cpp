// Gamepads without a device: the events SDL would deliver for a controller go through the same
// translation and input state as a real pad's, and input scripts record and replay them.
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/input/input_script.h"
#include "engine/input/sdl_gamepads.h"

namespace Vantoro::Engine {
namespace {

// SDL_Event is a union, so the type decides which member may be read. The helpers here fill the
// member that matches their type and leave the rest zeroed.
SDL_Event Button(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event Axis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// For a removal, SDL puts the instance id in this field, the same id that button and axis events
// carry, so the pad can be matched with what it was holding.
SDL_Event Removed(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    return e;
}

// What the window does with an SDL event, minus opening a real device.
void Deliver(Input& input, const SDL_Event& e) {
    auto translated = SdlGamepads::Translate(e);
    // A fatal assertion leaves this helper but not the calling test. It stops an empty optional
    // from being dereferenced on the next line.
    ASSERT_TRUE(translated.has_value()) << "event type " << e.type;
    input.Push(*translated);
}

TEST(Gamepad, ButtonsReportTheirPressHoldAndReleaseEdgesLikeKeys) {
    Input input;
    Deliver(input, Button(3, SDL_CONTROLLER_BUTTON_A, true));
    // Pushed events show up in the state after the next BeginFrame, so the tests deliver first and
    // then begin a frame before reading.
    input.BeginFrame();
    EXPECT_TRUE(input.gamepads().Pressed(PadButton::A));
    EXPECT_TRUE(input.gamepads().Held(PadButton::A));
    EXPECT_FALSE(input.gamepads().Held(PadButton::B));
    input.BeginFrame();
    // No event arrived between the two frames: the press edge lasts a single frame, while the held
    // state stays until a release comes in.
    EXPECT_FALSE(input.gamepads().Pressed(PadButton::A));
    EXPECT_TRUE(input.gamepads().Held(PadButton::A));
    Deliver(input, Button(3, SDL_CONTROLLER_BUTTON_A, false));
    input.BeginFrame();
    EXPECT_TRUE(input.gamepads().Released(PadButton::A));
    EXPECT_FALSE(input.gamepads().Held(PadButton::A));
}

// The raw range is lopsided, -32768 to 32767, yet both ends must read as full deflection. The
// tolerance of 1e-4 covers the tiny difference between dividing by 32767 and by 32768.
TEST(Gamepad, AxesAreScaledToTheirRangesAndReadFromThePadPushingFurthest) {
    struct Case {
        SDL_GameControllerAxis axis;
        Sint16 raw;
        PadAxis read;
        float expected;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, PadAxis::LeftX, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, PadAxis::LeftX, -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, -16384, PadAxis::LeftY, -0.5f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, PadAxis::RightTrigger, 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, PadAxis::LeftTrigger, 0.0f},
    };
    for (const Case& c : cases) {
        // A fresh state for each case keeps a value pushed earlier from being the furthest one.
        Input input;
        Deliver(input, Axis(1, c.axis, c.raw));
        input.BeginFrame();
        EXPECT_NEAR(input.gamepads().Axis(c.read), c.expected, 1e-4f) << PadAxisName(c.read) << " " << c.raw;
    }
    Input input;
    Deliver(input, Axis(1, SDL_CONTROLLER_AXIS_LEFTX, 8000));
    Deliver(input, Axis(2, SDL_CONTROLLER_AXIS_LEFTX, -30000));
    input.BeginFrame();
    // The larger magnitude wins and keeps its sign: 8000 is about 0.24 and -30000 about -0.92, so
    // -0.92 is read. Taking the plain maximum would return 0.24.
    EXPECT_LT(input.gamepads().Axis(PadAxis::LeftX), -0.9f);
}

TEST(Gamepad, UnpluggingAPadLetsGoOfWhatItHeldButNotOfWhatAnotherPadHolds) {
    Input input;
    // Pushed directly instead of through an SDL event, because SDL's added event carries a device
    // index and not the instance id used by the other events. The last value is the pad's id.
    input.Push({InputEventType::PadAdded, Key::Unknown, 0, Vec2(0.0f), 0.0f, {}, 7});
    input.Push({InputEventType::PadAdded, Key::Unknown, 0, Vec2(0.0f), 0.0f, {}, 8});
    Deliver(input, Button(7, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true));
    Deliver(input, Button(7, SDL_CONTROLLER_BUTTON_X, true));
    Deliver(input, Button(8, SDL_CONTROLLER_BUTTON_X, true));
    Deliver(input, Axis(7, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    input.BeginFrame();
    EXPECT_EQ(input.gamepads().connected(), 2);
    Deliver(input, Removed(7));
    input.BeginFrame();
    EXPECT_EQ(input.gamepads().connected(), 1);
    // Pad 7 alone held the shoulder button, so removing it must create a release edge as if the
    // player had let go; otherwise the button would stay stuck.
    EXPECT_TRUE(input.gamepads().Released(PadButton::LeftShoulder));
    EXPECT_FALSE(input.gamepads().Held(PadButton::LeftShoulder));
    EXPECT_TRUE(input.gamepads().Held(PadButton::X)) << "the other pad still holds X";
    EXPECT_FALSE(input.gamepads().Released(PadButton::X));
    // The trigger was pulled on the removed pad, so its last value must not linger and the axis
    // falls back to rest.
    EXPECT_EQ(input.gamepads().Axis(PadAxis::RightTrigger), 0.0f);
}

TEST(Gamepad, LosingFocusReleasesThePadsToo) {
    Input input;
    Deliver(input, Button(0, SDL_CONTROLLER_BUTTON_START, true));
    Deliver(input, Axis(0, SDL_CONTROLLER_AXIS_LEFTX, -32768));
    input.BeginFrame();
    input.ReleaseAll();
    // The release edge is read after a new frame has begun, just as for an ordinary button-up
    // event.
    input.BeginFrame();
    EXPECT_TRUE(input.gamepads().Released(PadButton::Start));
    EXPECT_EQ(input.gamepads().Axis(PadAxis::LeftX), 0.0f);
}

TEST(Gamepad, EventsOutsideThePadAreNotGamepadEvents) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(SdlGamepads::Translate(key).has_value());
    // A button this game has no name for (a paddle) changes nothing and is not recorded.
    Input input;
    // Translation does succeed here, since Deliver asserts it. The unknown button is ignored
    // later, by the input state and by the recorder, each of which is checked below.
    Deliver(input, Button(0, SDL_CONTROLLER_BUTTON_PADDLE1, true));
    input.BeginFrame();
    for (int b = 0; b < static_cast<int>(Gamepads::BUTTON_COUNT); ++b)
        EXPECT_FALSE(input.gamepads().Held(static_cast<PadButton>(b)));
    InputRecorder recorder;
    recorder.Record(0, *SdlGamepads::Translate(Button(0, SDL_CONTROLLER_BUTTON_PADDLE1, true)));
    EXPECT_TRUE(recorder.script().entries().empty());
}

// Covers pad events going to text and back, including two on the same frame, whose order must be
// kept, and an axis event from pad 0, which was never announced.
TEST(GamepadScript, RecordedPadEventsReadBackAsTheSameEvents) {
    InputRecorder recorder;
    recorder.Record(0, {InputEventType::PadAdded, Key::Unknown, 0, Vec2(0.0f), 0.0f, {}, 4});
    recorder.Record(2, *SdlGamepads::Translate(Button(4, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true)));
    // 23170 and -12345 do not scale to short decimals, so the text needs enough digits to restore
    // the same float.
    recorder.Record(2, *SdlGamepads::Translate(Axis(4, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 23170)));
    recorder.Record(5, *SdlGamepads::Translate(Axis(0, SDL_CONTROLLER_AXIS_LEFTX, -12345)));
    recorder.Record(9, *SdlGamepads::Translate(Removed(4)));
    const std::string text = recorder.script().ToText();
    std::string error;
    const auto again = InputScript::Parse(text, error);
    ASSERT_TRUE(again) << error << "\n" << text;
    // Fatal on purpose: the loop indexes both lists with the same counter, so their lengths must
    // agree first.
    ASSERT_EQ(again->entries().size(), recorder.script().entries().size()) << text;
    for (std::size_t i = 0; i < again->entries().size(); ++i) {
        const auto& a = again->entries()[i];
        const auto& b = recorder.script().entries()[i];
        EXPECT_EQ(a.frame, b.frame);
        EXPECT_EQ(a.event.type, b.event.type) << i;
        EXPECT_EQ(a.event.button, b.event.button) << i;
        EXPECT_EQ(a.event.device, b.event.device) << i;
        // An axis event carries its value in the scroll field. The comparison is exact, because a
        // rounded value would make a replay differ from the recorded run.
        EXPECT_EQ(a.event.scroll, b.event.scroll) << "axis values replay exactly: " << text;
    }
}

// The rows cover unknown names, an axis value beyond 1, a missing value and pad numbers that are
// malformed or absent. The pad is optional for an axis line, as the brackets in its message show,
// but required for padadded.
TEST(GamepadScript, MalformedPadLinesNameTheProblem) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"0 padbuttondown Jump", "unknown pad button 'Jump'"},
        {"0 padaxis Wheel 0.5", "unknown pad axis 'Wheel'"},
        {"0 padaxis LeftX 1.5", "bad axis value '1.5'"},
        {"0 padaxis LeftX", "expected AXIS VALUE [PAD]"},
        {"0 padbuttonup A one", "bad pad number 'one'"},
        {"0 padadded", "expected one pad number"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.line, error)) << c.line;
        // Searches for the message inside the error instead of comparing the whole text, so the
        // parser may add context around it.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " gave: " << error;
    }
}

}  // namespace
}  // namespace Vantoro::Engine
