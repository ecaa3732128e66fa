#pragma once
// Records the events a live session feeds to Input, so the session can be saved as an input
// script and replayed with --input.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/input_script.h"

namespace Vantoro::Engine {

class InputRecorder {
public:
    // `frame` is the frame whose BeginFrame will apply the event, as in the script itself.
    void Record(std::int64_t frame, const InputEvent& event);
    // Writes the script atomically, ending with `closingComment` as a comment line when it is not
    // empty (what the run came to, say); returns false (and logs) on failure.
    bool Save(const std::string& path, std::string_view closingComment = {}) const;
    const InputScript& script() const { return script_; }

private:
    InputScript script_;
};

}  // namespace Vantoro::Engine
