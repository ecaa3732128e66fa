/*
 * Measures one run frame by frame and prints a single result line. Frames before the session is
 * ready and the bike is bound are not counted; the first counted frame fixes the start position
 * and begins counting crashes. End stores the result, and from then on LateFrame returns at once.
 */
#include "core/session/run_report.h"

#include <algorithm>
#include <cstdio>

#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "core/session/in_game_controller.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {

RunReport::RunReport(Engine::Engine& engine, float timeLimit) : engine_(engine), timeLimit_(timeLimit) {}

// The listener captures this, so it must be removed before the object is gone.
RunReport::~RunReport() { EventManager::Unlisten(Events::TO_RAGDOLL, this); }

int RunReport::retries() const {
    auto* session = InGameController::Instance();
    return session ? session->retries : 0;
}

void RunReport::LateFrame(float dt, float) {
    if (result_) return;
    auto* session = InGameController::Instance();
    if (!session || !session->isReady || !bike_.Follow(session->currentBike.get())) return;
    auto* frame = bike_.frame();
    if (!started_) {
        started_ = true;
        startZ_ = frame->transform().position().z;
        EventManager::Listen(Events::TO_RAGDOLL, this, [this] { ++crashes_; });
    }
    elapsed_ += dt;
    // Progress is measured along +z and never falls: from a start at 10, reaching 60 and then
    // returning to 30 leaves 50.
    furthest_ = std::max(furthest_, frame->transform().position().z - startZ_);
    char line[160];
    // The finish is tested first, so finishing on the frame that reaches the limit still counts.
    if (session->state().finished) {
        std::snprintf(line, sizeof line, "finished in %.2f s (crashes %d, retries %d)",
                      static_cast<double>(session->timer()), crashes_, retries());
        End(line, true);
    } else if (elapsed_ >= timeLimit_) {
        std::snprintf(line, sizeof line, "not finished: furthest %.1f m (crashes %d, retries %d)",
                      static_cast<double>(furthest_), crashes_, retries());
        End(line, false);
    }
}

void RunReport::End(std::string line, bool finished) {
    finished_ = finished;
    result_ = std::move(line);
    std::printf("%s\n", result_->c_str());
    std::fflush(stdout);
    engine_.RequestQuit();
}

}  // namespace Vantoro::Core
