/*
 * Checks that text scripts of input events parse into entries stamped with a frame, replay into an
 * Input on those frames, and give exact messages when the text is bad. Tests call Parse on literal
 * text or Load on files in a scratch directory; ApplyFrame then feeds one frame's events to the
 * Input, and BeginFrame must follow before they can be read. The recorder test closes the loop:
 * live events are recorded, saved, loaded back and compared field by field.
 */
#include "engine/input/input_script.h"

#include <filesystem>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/input/input_recorder.h"
#include "support/test_support.h"

namespace Vantoro::Engine {
namespace {

// A failed parse is reported with EXPECT, which does not stop the caller, so a caller must ASSERT
// on the returned optional before using it.
std::optional<InputScript> ParseOrFail(std::string_view text) {
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(text, error);
    EXPECT_TRUE(script.has_value()) << error;
    return script;
}

TEST(InputScript, ReplaysEachEventOnItsFrame) {
    const auto script = ParseOrFail(
        "# drive right for a while\n"
        "0 pointerdown 640 360\n"
        "30 keydown Right   # throttle\n"
        "\n"
        "95 keyup Right\n"
        "95 pointerup 640 360\n");
    ASSERT_TRUE(script);
    Input input;
    bool pressedOnFrame30 = false, heldOnFrame94 = false, releasedOnFrame95 = false, heldAfter = false;
    for (std::int64_t frame = 0; frame <= 100; ++frame) {
        // ApplyFrame has to come before BeginFrame, because queued events wait for the next
        // BeginFrame. In the other order the press scripted for frame 30 would show on frame 31.
        script->ApplyFrame(frame, input);
        input.BeginFrame();
        if (frame == 30) pressedOnFrame30 = input.GetKeyDown(Key::Right);
        // The one touch is the left mouse button held down since frame 0.
        if (frame == 94) heldOnFrame94 = input.GetKey(Key::Right) && input.touchCount() == 1;
        if (frame == 95) releasedOnFrame95 = input.GetKeyUp(Key::Right) && input.GetMouseButtonUp(0);
        if (frame > 95) heldAfter = heldAfter || input.GetKey(Key::Right);
        if (frame != 30) {
            EXPECT_FALSE(input.GetKeyDown(Key::Right)) << "frame " << frame;
        }
    }
    EXPECT_TRUE(pressedOnFrame30);
    EXPECT_TRUE(heldOnFrame94);
    EXPECT_TRUE(releasedOnFrame95);
    EXPECT_FALSE(heldAfter);
    EXPECT_EQ(script->lastFrame(), 95);
}

// One script that must be refused, with its exact message. The name also becomes the gtest case
// name, so it must be unique and hold only letters, digits and underscores.
struct BadScript {
    const char* name;
    const char* text;
    const char* error;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of BadScript.
void PrintTo(const BadScript& c, std::ostream* out) { *out << c.name; }

class InputScriptErrors : public testing::TestWithParam<BadScript> {};

TEST_P(InputScriptErrors, NameTheLineAndTheProblem) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(GetParam().text, error).has_value());
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    InputScript, InputScriptErrors,
    testing::Values(
        BadScript{"UnknownEvent", "1 keydown A\n2 keydwn A\n", "line 2: unknown event 'keydwn'"},
        BadScript{"UnknownKey", "# c\n3 keydown Rigth", "line 2: keydown: unknown key 'Rigth'"},
        BadScript{"MissingKey", "3 keyup", "line 1: keyup: expected one key name"},
        BadScript{"NotAFrame", "x keydown A", "line 1: 'x' is not a frame number"},
        BadScript{"NegativeFrame", "-4 keydown A", "line 1: '-4' is not a frame number"},
        BadScript{"MissingEvent", "\n\n12", "line 3: missing event after the frame number"},
        BadScript{"BadPosition", "5 pointerdown 10 abc", "line 1: pointerdown: bad position '10 abc'"},
        BadScript{"InfinitePosition", "5 pointermove inf 3", "line 1: pointermove: bad position 'inf 3'"},
        BadScript{"BadButton", "5 pointerdown 1 2 9", "line 1: pointerdown: bad button '9' (0 left, 1 right, 2 middle)"},
        BadScript{"TooManyArguments", "5 pointermove 1 2 3", "line 1: pointermove: expected X Y"},
        BadScript{"TouchWithoutFinger", "5 touchdown 1 2", "line 1: touchdown: expected FINGER X Y"},
        BadScript{"BadEscape", "5 text ab%G1", "line 1: text: bad %XX escape in 'ab%G1'"},
        BadScript{"FramesGoBack", "10 keydown A\n9 keyup A", "line 2: frame 9 comes after frame 10"}),
    [](const testing::TestParamInfo<BadScript>& info) { return info.param.name; });

TEST(InputScript, LoadNamesTheFileInErrors) {
    Testing::ScratchDirectory dir;
    const std::string path = dir.File("run.input");
    Testing::WriteText(path, "1 keydown A\n2 jump\n");
    std::string error;
    EXPECT_FALSE(InputScript::Load(path, error));
    EXPECT_EQ(error, path + ":2: unknown event 'jump'");
    EXPECT_FALSE(InputScript::Load(dir.File("missing.input"), error));
    EXPECT_EQ(error, dir.File("missing.input") + ": cannot read the input script");
    std::filesystem::create_directory(dir.File("folder.input"));
    EXPECT_FALSE(InputScript::Load(dir.File("folder.input"), error));
    EXPECT_EQ(error, dir.File("folder.input") + ": cannot read the input script (it is a directory)");
}

TEST(InputRecorder, SavedSessionReplaysTheSameEvents) {
    std::vector<std::pair<std::int64_t, InputEvent>> live;
    // fill sets just the fields its event type uses. The others keep their defaults, and the
    // comparison at the end expects those defaults back too.
    auto add = [&](std::int64_t frame, InputEventType type, auto&& fill) {
        InputEvent e;
        e.type = type;
        fill(e);
        live.emplace_back(frame, e);
    };
    add(0, InputEventType::KeyDown, [](InputEvent& e) { e.key = Key::Left; });
    // 0.1f and 1e-7f have no exact decimal form of a few digits, and the comparison below is
    // exact, so the file must hold enough digits to restore the same float.
    add(0, InputEventType::PointerDown, [](InputEvent& e) { e.position = {12.25f, 0.1f}; e.button = 2; });
    add(3, InputEventType::PointerMove, [](InputEvent& e) { e.position = {-1.5f, 1e-7f}; });
    add(3, InputEventType::Scroll, [](InputEvent& e) { e.scroll = -0.3f; });
    // A raw space, '#', '%' or newline would split, cut or alter the script line, so the text has
    // to be escaped when saved.
    add(7, InputEventType::Text, [](InputEvent& e) { e.text = "a b#%\n\xc3\xa9"; });
    add(8, InputEventType::TouchMove, [](InputEvent& e) { e.button = 3; e.position = {1, 2}; });
    add(8, InputEventType::TouchDown, [](InputEvent& e) { e.button = -7; e.position = {3, 4}; });
    add(9, InputEventType::KeyUp, [](InputEvent& e) { e.key = Key::Left; });

    InputRecorder recorder;
    for (const auto& [frame, event] : live) {
        recorder.Record(frame, event);
        // A device key without a name (caps lock) changes nothing and must not make the file unreadable.
        InputEvent unnamed;
        unnamed.type = InputEventType::KeyDown;
        recorder.Record(frame, unnamed);
    }
    Testing::LogCapture log;
    // Frame 2 is below the last recorded frame, 9. Keeping it would produce a file that Parse
    // refuses.
    recorder.Record(2, live.front().second);  // out of order: dropped and logged
    EXPECT_EQ(log.CountContaining("InputRecorder::Record>>"), 1);

    Testing::ScratchDirectory dir;
    ASSERT_TRUE(recorder.Save(dir.File("session.input")));
    std::string error;
    const auto replay = InputScript::Load(dir.File("session.input"), error);
    ASSERT_TRUE(replay) << error;
    // Equal sizes show that the unnamed keys and the late event were left out, and keep the
    // indexing below in range.
    ASSERT_EQ(replay->entries().size(), live.size());
    for (std::size_t i = 0; i < live.size(); ++i) {
        const InputScript::Entry& entry = replay->entries()[i];
        const InputEvent& original = live[i].second;
        SCOPED_TRACE(i);
        EXPECT_EQ(entry.frame, live[i].first);
        EXPECT_EQ(entry.event.type, original.type);
        EXPECT_EQ(entry.event.key, original.key);
        EXPECT_EQ(entry.event.button, original.button);
        EXPECT_EQ(entry.event.position, original.position);
        EXPECT_EQ(entry.event.scroll, original.scroll);
        EXPECT_EQ(entry.event.text, original.text);
    }
}

}  // namespace
}  // namespace Vantoro::Engine
