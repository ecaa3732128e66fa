#pragma once
// Watches a run of a level and says how it ended, as the last line of the output:
//   finished in 42.13 s (crashes 1, retries 1)
//   not finished: furthest 118.4 m (crashes 3, retries 3)
// A run ends at the finish or when the time limit passes (seconds of game time, so a replay of the
// same input ends at the same frame); the game then quits with 0 for a finish and 1 otherwise.
#include <optional>
#include <string>

#include "core/session/ridden_bike.h"
#include "engine/scene/subsystem.h"

namespace Vantoro::Engine {
class Engine;
}

namespace Vantoro::Core {

class RunReport : public Engine::Subsystem {
public:
    RunReport(Engine::Engine& engine, float timeLimit);
    ~RunReport() override;

    void LateFrame(float dt, float unscaledDt) override;

    int crashes() const { return crashes_; }
    int retries() const;
    // Set once the run has ended: the result line.
    const std::optional<std::string>& result() const { return result_; }
    bool finished() const { return finished_; }

private:
    void End(std::string line, bool finished);

    Engine::Engine& engine_;
    RiddenBike bike_;
    float timeLimit_;
    float elapsed_ = 0.0f;
    float startZ_ = 0.0f;
    float furthest_ = 0.0f;
    bool started_ = false;
    int crashes_ = 0;
    bool finished_ = false;
    std::optional<std::string> result_;
};

}  // namespace Vantoro::Core
