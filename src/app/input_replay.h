#pragma once
// Feeds a recorded input script to the engine, frame by frame, and/or records the live session's
// input into a script that is written when the run ends.
#include <optional>
#include <string>

#include "engine/input/input_recorder.h"
#include "engine/input/input_script.h"
#include "engine/scene/subsystem.h"

namespace Vantoro::Engine {
class Engine;
}

namespace Vantoro::App {

class InputReplay : public Engine::Subsystem {
public:
    Engine::SubsystemSlot slot() const override { return Engine::SubsystemSlot::InputReplay; }
    InputReplay(Engine::Engine& engine, std::optional<Engine::InputScript> script, std::string recordPath);
    ~InputReplay() override;
    void PollEvents() override;
    // Ends the recorded script with a comment, such as the run's result line.
    void SetClosingComment(std::string comment) { closingComment_ = std::move(comment); }

private:
    Engine::Engine& engine_;
    std::optional<Engine::InputScript> script_;
    std::string recordPath_;
    std::string closingComment_;
    Engine::InputRecorder recorder_;
};

}  // namespace Vantoro::App
