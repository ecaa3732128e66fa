/*
 * Converts between a text form with one event per line and a list of events ordered by frame, and
 * feeds the events of one frame to Input. Parse drops comments, splits a line into words, looks up
 * the event word and lets ParseArguments fill an InputEvent; ToText writes the same layout back
 * through FormatArguments. Both parsed and recorded events enter the list through Append, whose
 * frame order the binary search in ApplyFrame depends on. Problems travel as strings, empty
 * meaning success, until Parse adds the line number and Load the path.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/platform/file_reader.h"

namespace Vantoro::Engine {
namespace {

struct EventSyntax {
    InputEventType type;
    const char* word;
};

// Read in both directions, by WordOf when writing and TypeOf when reading. A new event type needs
// a row here as well as a case in ParseArguments and in FormatArguments to survive a round trip.
constexpr EventSyntax EVENT_WORDS[] = {
    {InputEventType::KeyDown, "keydown"},         {InputEventType::KeyUp, "keyup"},
    {InputEventType::PointerDown, "pointerdown"}, {InputEventType::PointerUp, "pointerup"},
    {InputEventType::PointerMove, "pointermove"}, {InputEventType::Scroll, "scroll"},
    {InputEventType::Text, "text"},               {InputEventType::TouchDown, "touchdown"},
    {InputEventType::TouchUp, "touchup"},         {InputEventType::TouchMove, "touchmove"},
    {InputEventType::PadButtonDown, "padbuttondown"}, {InputEventType::PadButtonUp, "padbuttonup"},
    {InputEventType::PadAxisMove, "padaxis"},     {InputEventType::PadAdded, "padadded"},
    {InputEventType::PadRemoved, "padremoved"},
};

const char* WordOf(InputEventType type) {
    for (const EventSyntax& syntax : EVENT_WORDS)
        if (syntax.type == type) return syntax.word;
    return "";
}

std::optional<InputEventType> TypeOf(std::string_view word) {
    for (const EventSyntax& syntax : EVENT_WORDS)
        if (word == syntax.word) return syntax.type;
    return {};
}

// The returned views point into the caller's text, which must outlive them. Runs of separators
// collapse, and '\r' counts as one, so CRLF files parse the same: "10  keydown A\r" gives "10",
// "keydown" and "A".
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) return words;
        // The last word may run to the end of the line; min then turns npos into the line's
        // length.
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

template <typename T>
bool ParseNumber(std::string_view word, T& out) {
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // check below is needed: "12x" yields 12 but is rejected because 'x' is left over.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size();
}

// from_chars also accepts "inf" and "nan" for floats; isfinite keeps them out of positions and
// amounts.
bool ParseCoordinate(std::string_view word, float& out) { return ParseNumber(word, out) && std::isfinite(out); }

// Text events are one word: bytes that would break the line apart are written as %XX.
bool NeedsEscape(unsigned char c) { return c <= ' ' || c == '#' || c == '%' || c == 0x7f; }

// A space becomes "%20" and '#' becomes "%23". Bytes from 0x80 up pass through unchanged, so UTF-8
// text stays as it is.
std::string EscapeText(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char ch : text) {
        // Where plain char is signed, a byte above 0x7f would be negative; the cast keeps both HEX
        // indices within 0 to 15.
        const auto c = static_cast<unsigned char>(ch);
        if (NeedsEscape(c)) escaped += {'%', HEX[c >> 4], HEX[c & 15]};
        else escaped += ch;
    }
    return escaped;
}

// Reverses EscapeText, so "a%20b" gives "a b". It appends to `out`, which should start empty, and
// on failure leaves the part decoded so far in it.
bool UnescapeText(std::string_view word, std::string& out) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            out += word[i];
            continue;
        }
        unsigned value = 0;
        // i + 3 is the position just past the second digit. In "a%2" the '%' is at 1 and the size
        // is 3, which is less than 4, so the cut-off escape is refused.
        if (word.size() < i + 3) return false;
        const auto [end, error] = std::from_chars(word.data() + i + 1, word.data() + i + 3, value, 16);
        // Both digits must be consumed: "%2G" reads the 2, stops at the G and fails here.
        if (error != std::errc() || end != word.data() + i + 3) return false;
        out += static_cast<char>(value);
        // Skips the two digits; the loop's own increment skips the '%'.
        i += 2;
    }
    return true;
}

// Without a precision argument, to_chars writes the shortest text that from_chars reads back as
// the same float, so saving and loading does not alter a finite value. The buffer has ample room
// for that form.
std::string FormatNumber(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// A missing pad number is fine and leaves event.device as it was. FormatPadArguments leaves out
// pad 0, so the round trip relies on the field starting at 0.
bool ParsePad(const std::vector<std::string_view>& args, std::size_t at, InputEvent& event) {
    return args.size() <= at || ParseNumber(args[at], event.device);
}

// Gamepad events: "padbuttondown A [PAD]", "padaxis LeftX -0.5 [PAD]", "padadded PAD".
std::string ParsePadArguments(InputEventType type, const std::vector<std::string_view>& args, InputEvent& event) {
    if (type == InputEventType::PadAdded || type == InputEventType::PadRemoved) {
        if (args.size() != 1 || !ParseNumber(args[0], event.device)) return "expected one pad number";
        return {};
    }
    const bool axis = type == InputEventType::PadAxisMove;
    // Counts the required words, which is also the index of the optional pad number. For "padaxis
    // LeftX -0.5 1" it is 2, and args[2] is the pad.
    const std::size_t named = axis ? 2 : 1;
    if (args.size() < named || args.size() > named + 1)
        return axis ? "expected AXIS VALUE [PAD]" : "expected BUTTON [PAD]";
    const std::string name(args[0]);
    // The button field holds a button or an axis index depending on the event type. The matching
    // COUNT value is what marks an unknown name in the next check.
    event.button = axis ? static_cast<int>(PadAxisFromName(name)) : static_cast<int>(PadButtonFromName(name));
    if (event.button == static_cast<int>(axis ? Gamepads::AXIS_COUNT : Gamepads::BUTTON_COUNT))
        return std::string("unknown pad ") + (axis ? "axis '" : "button '") + name + "'";
    // For axis events the scroll field carries the axis position.
    if (axis && (!ParseCoordinate(args[1], event.scroll) || event.scroll < -1.0f || event.scroll > 1.0f))
        return "bad axis value '" + std::string(args[1]) + "' (-1 .. 1)";
    if (!ParsePad(args, named, event)) return "bad pad number '" + std::string(args[named]) + "'";
    return {};
}

std::string FormatPadArguments(const InputEvent& e) {
    const std::string pad = e.device == 0 ? "" : " " + std::to_string(e.device);
    switch (e.type) {
        case InputEventType::PadButtonDown:
        case InputEventType::PadButtonUp: return PadButtonName(static_cast<PadButton>(e.button)) + pad;
        case InputEventType::PadAxisMove:
            return std::string(PadAxisName(static_cast<PadAxis>(e.button))) + " " + FormatNumber(e.scroll) + pad;
        // Added and removed events write the pad number even when it is 0, because
        // ParsePadArguments insists on exactly one argument for them.
        default: return std::to_string(e.device);
    }
}

// Reads the arguments of one event into `event`; returns an error text, empty when fine.
std::string ParseArguments(InputEventType type, const std::vector<std::string_view>& args, InputEvent& event) {
    auto expect = [&](std::size_t minimum, std::size_t maximum, const char* usage) -> std::string {
        if (args.size() < minimum || args.size() > maximum) return std::string("expected ") + usage;
        return {};
    };
    switch (type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            if (auto problem = expect(1, 1, "one key name"); !problem.empty()) return problem;
            event.key = KeyFromName(std::string(args[0]));
            // Append quietly drops Key::Unknown, so this check is what turns a misspelt key name
            // into an error.
            if (event.key == Key::Unknown) return "unknown key '" + std::string(args[0]) + "'";
            return {};
        case InputEventType::PointerDown:
        case InputEventType::PointerUp:
        case InputEventType::PointerMove: {
            const bool takesButton = type != InputEventType::PointerMove;
            if (auto problem = expect(2, takesButton ? 3 : 2, takesButton ? "X Y [BUTTON]" : "X Y"); !problem.empty())
                return problem;
            if (!ParseCoordinate(args[0], event.position.x) || !ParseCoordinate(args[1], event.position.y))
                return "bad position '" + std::string(args[0]) + " " + std::string(args[1]) + "'";
            // Without a third word event.button keeps its initial value; FormatArguments omits
            // button 0 in the same way. The range test runs only after the number has parsed.
            if (args.size() == 3 && (!ParseNumber(args[2], event.button) || event.button < 0 ||
                                     event.button >= Input::MOUSE_BUTTONS))
                return "bad button '" + std::string(args[2]) + "' (0 left, 1 right, 2 middle)";
            return {};
        }
        case InputEventType::Scroll:
            if (auto problem = expect(1, 1, "one scroll amount"); !problem.empty()) return problem;
            if (!ParseCoordinate(args[0], event.scroll)) return "bad scroll amount '" + std::string(args[0]) + "'";
            return {};
        case InputEventType::Text:
            if (auto problem = expect(1, 1, "one word of text (%XX escapes)"); !problem.empty()) return problem;
            if (!UnescapeText(args[0], event.text)) return "bad %XX escape in '" + std::string(args[0]) + "'";
            return {};
        case InputEventType::TouchDown:
        case InputEventType::TouchUp:
        case InputEventType::TouchMove:
            if (auto problem = expect(3, 3, "FINGER X Y"); !problem.empty()) return problem;
            // Any whole number: devices hand out their own finger ids, negative ones included.
            if (!ParseNumber(args[0], event.button)) return "bad finger id '" + std::string(args[0]) + "'";
            if (!ParseCoordinate(args[1], event.position.x) || !ParseCoordinate(args[2], event.position.y))
                return "bad position '" + std::string(args[1]) + " " + std::string(args[2]) + "'";
            return {};
        case InputEventType::PadButtonDown:
        case InputEventType::PadButtonUp:
        case InputEventType::PadAxisMove:
        case InputEventType::PadAdded:
        case InputEventType::PadRemoved: return ParsePadArguments(type, args, event);
    }
    return "unsupported event";
}

std::string FormatArguments(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: return KeyName(e.key);
        case InputEventType::PointerDown:
        case InputEventType::PointerUp: {
            std::string text = FormatNumber(e.position.x) + " " + FormatNumber(e.position.y);
            // Button 0 is left out, matching the optional third word in ParseArguments: button 0
            // at (3.5, 4) is written "3.5 4", button 1 "3.5 4 1".
            return e.button == 0 ? text : text + " " + std::to_string(e.button);
        }
        case InputEventType::PointerMove: return FormatNumber(e.position.x) + " " + FormatNumber(e.position.y);
        case InputEventType::Scroll: return FormatNumber(e.scroll);
        case InputEventType::Text: return EscapeText(e.text);
        case InputEventType::TouchDown:
        case InputEventType::TouchUp:
        case InputEventType::TouchMove:
            return std::to_string(e.button) + " " + FormatNumber(e.position.x) + " " + FormatNumber(e.position.y);
        case InputEventType::PadButtonDown:
        case InputEventType::PadButtonUp:
        case InputEventType::PadAxisMove:
        case InputEventType::PadAdded:
        case InputEventType::PadRemoved: return FormatPadArguments(e);
    }
    return {};
}

}  // namespace

// Stops at the first bad line, returning nothing rather than the entries read so far. `error` is
// written only on failure.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    InputScript script;
    int lineNumber = 0;
    // The <= makes the loop visit the text after the last newline too. For the 11 characters of "5
    // keydown A", end is 11 and start becomes 12, which ends the loop. Counting lines in the loop
    // header keeps the number right when a blank line is skipped with continue.
    for (std::size_t start = 0; start <= text.size(); ++lineNumber) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // A '#' starts a comment anywhere in a line, which is why EscapeText must encode it.
        // Without one, find returns npos and the whole line stays.
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.empty()) continue;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNumber + 1) + ": " + what;
            return std::nullopt;
        };
        std::int64_t frame = 0;
        if (!ParseNumber(words[0], frame) || frame < 0)
            return fail("'" + std::string(words[0]) + "' is not a frame number");
        if (words.size() < 2) return fail("missing event after the frame number");
        const std::optional<InputEventType> type = TypeOf(words[1]);
        if (!type) return fail("unknown event '" + std::string(words[1]) + "'");
        InputEvent event;
        event.type = *type;
        const std::vector<std::string_view> args(words.begin() + 2, words.end());
        if (std::string problem = ParseArguments(*type, args, event); !problem.empty())
            return fail(std::string(words[1]) + ": " + problem);
        // Negative frames were refused above, so a failure here can only mean that the frame goes
        // backwards. Events that Append ignores still count as success.
        if (!script.Append(frame, std::move(event)))
            return fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(script.lastFrame()));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    const FileReader::Result file = FileReader::Read(path);
    if (!file.ok()) {
        error = path + ": cannot read the input script" + (file.error.empty() ? "" : " (" + file.error + ")");
        return std::nullopt;
    }
    std::optional<InputScript> script = Parse(file.bytes, error);
    if (!script) error = path + ":" + error.substr(std::string_view("line ").size());
    return script;
}

bool InputScript::Append(std::int64_t frame, InputEvent event) {
    // lastFrame() is -1 for an empty script, so without the first test an event at frame -1 would
    // get in. A frame equal to the last one is allowed, since several events can share a frame.
    if (frame < 0 || frame < lastFrame()) return false;
    // Ignored events return true because only a frame out of order is an error. They do not move
    // lastFrame() either: after an entry at frame 40, an empty text at 50 still leaves it at 40.
    if (event.type == InputEventType::Text && event.text.empty()) return true;
    // Keys without a name (unmapped device keys) change nothing either, and could not be read back.
    const bool keyEvent = event.type == InputEventType::KeyDown || event.type == InputEventType::KeyUp;
    if (keyEvent && (event.key == Key::Unknown || event.key >= Key::Count)) return true;
    // Pad buttons and axes SDL knows and this game does not (paddles, touchpads) the same.
    const bool padButton = event.type == InputEventType::PadButtonDown || event.type == InputEventType::PadButtonUp;
    // For events that are not pad buttons this holds the axis limit, but the condition below uses
    // it only for pad events.
    const int padLimit = static_cast<int>(padButton ? Gamepads::BUTTON_COUNT : Gamepads::AXIS_COUNT);
    if ((padButton || event.type == InputEventType::PadAxisMove) && (event.button < 0 || event.button >= padLimit))
        return true;
    entries_.push_back(Entry{frame, std::move(event)});
    return true;
}

void InputScript::ApplyFrame(std::int64_t frame, Input& input) const {
    // Finds the first entry at or after `frame`. With entries at 10, 12, 12 and 15, asking for 12
    // pushes the two in the middle, while 13 lands on 15 and pushes nothing. No position is kept
    // between calls, so frames may be asked for in any order.
    const auto first = std::lower_bound(entries_.begin(), entries_.end(), frame,
                                        [](const Entry& entry, std::int64_t f) { return entry.frame < f; });
    for (auto it = first; it != entries_.end() && it->frame == frame; ++it) input.Push(it->event);
}

std::string InputScript::ToText() const {
    std::string text;
    for (const Entry& entry : entries_)
        text += std::to_string(entry.frame) + " " + WordOf(entry.event.type) + " " + FormatArguments(entry.event) + "\n";
    return text;
}

}  // namespace Vantoro::Engine
