/*
 * Keeps a session's input events in memory as an InputScript and turns them into commented text
 * when a save is asked for.
 */
#include "engine/input/input_recorder.h"

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine {

void InputRecorder::Record(std::int64_t frame, const InputEvent& event) {
    if (!script_.Append(frame, event))
        Log::Error("InputRecorder::Record", "frame {} is before the last recorded frame {}; event dropped", frame,
                   script_.lastFrame());
}

bool InputRecorder::Save(const std::string& path, std::string_view closingComment) const {
    const std::string header = "# Recorded input: <frame> <event> <arguments>\n";
    std::string text = header + script_.ToText();
    // Only the first line gets the '#', so the comment must not contain a line break.
    if (!closingComment.empty()) text += "# " + std::string(closingComment) + "\n";
    return WriteFileAtomically(path, text);
}

}  // namespace Vantoro::Engine
