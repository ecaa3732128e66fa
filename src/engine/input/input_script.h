#pragma once
// A recorded input script: the events a session fed to Input, each tagged with the frame whose
// BeginFrame applies it. The text form is described in docs/input_scripts.md.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace Vantoro::Engine {

class InputScript {
public:
    struct Entry {
        std::int64_t frame = 0;
        InputEvent event;
    };

    // Returns nothing and sets `error` ("line 3: ...") when the text is not a valid script.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    // As Parse, reading a file; the error names the file ("path:3: ...").
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    // Adds an event at the end; frames must not go backwards. Returns false if they would.
    // Text events without text, and key events of keys without a name, change nothing and are
    // not kept.
    bool Append(std::int64_t frame, InputEvent event);
    // Pushes the events of `frame`, in their recorded order.
    void ApplyFrame(std::int64_t frame, Input& input) const;

    std::string ToText() const;
    const std::vector<Entry>& entries() const { return entries_; }
    // The last frame that has an event, or -1 for an empty script.
    std::int64_t lastFrame() const { return entries_.empty() ? -1 : entries_.back().frame; }

private:
    std::vector<Entry> entries_;
};

}  // namespace Vantoro::Engine
