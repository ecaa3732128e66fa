/*
 * Hands each frame's scripted events to the engine's input when the frame polls, while an observer
 * on that same input collects events for a recording saved on destruction.
 */
#include "app/input_replay.h"

#include "engine/platform/log.h"
#include "engine/scene/engine.h"

namespace Vantoro::App {

InputReplay::InputReplay(Engine::Engine& engine, std::optional<Engine::InputScript> script, std::string recordPath)
    : engine_(engine), script_(std::move(script)), recordPath_(std::move(recordPath)) {
    if (recordPath_.empty()) return;
    // Events pushed now are applied by the coming frame's BeginFrame, which is how scripts count.
    engine_.input().SetObserver(
        [this](const Engine::InputEvent& e) { recorder_.Record(engine_.time().frameCount(), e); });
}

InputReplay::~InputReplay() {
    if (recordPath_.empty()) return;
    // The observer captures this object, so it has to go before the recorder it writes to is
    // destroyed.
    engine_.input().SetObserver(nullptr);
    if (recorder_.Save(recordPath_, closingComment_)) Engine::Log::Info("InputReplay::Save", "recorded input written to {}", recordPath_);
}

void InputReplay::PollEvents() {
    if (script_) script_->ApplyFrame(engine_.time().frameCount(), engine_.input());
}

}  // namespace Vantoro::App
