#include "engine/input/input_recorder.h"

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine {

void InputRecorder::Record(std::int64_t frame, const InputEvent& event) {
    if (!script_.Append(frame, event))
        Log::Error("InputRecorder::Record", "frame {} is before the last recorded frame {}; event dropped", frame,
                   script_.lastFrame());
}

bool InputRecorder::Save(const std::string& path) const {
    const std::string header = "# Recorded input: <frame> <event> <arguments>\n";
    return WriteFileAtomically(path, header + script_.ToText());
}

}  // namespace Vantoro::Engine
