#include "engine/time/time.h"

#include <algorithm>

namespace Vantoro::Engine {

void Time::SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }

void Time::SetFixedDeltaTime(float step) { fixedDeltaTime_ = std::max(1e-5f, step); }

void Time::BeginFrame(float unscaledFrameTime, double realtimeNow) {
    unscaledDeltaTime_ = std::min(std::max(0.0f, unscaledFrameTime), maximumDeltaTime_);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    realtime_ = realtimeNow;
    accumulator_ += deltaTime_;
}

int Time::TakeFixedSteps() {
    // A tiny epsilon keeps 1/30 s frames with 1/60 s steps at exactly two steps despite rounding.
    const double step = fixedDeltaTime_;
    int steps = static_cast<int>((accumulator_ + 1e-9) / step);
    if (steps > MAX_FIXED_STEPS_PER_FRAME) {
        steps = MAX_FIXED_STEPS_PER_FRAME;
        accumulator_ = steps * step;  // drop the backlog rather than spiral
    }
    accumulator_ = std::max(0.0, accumulator_ - steps * step);
    return steps;
}

void Time::BeginFixedStep() { inFixedStep_ = true; }

void Time::EndFixedStep() {
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = false;
}

}  // namespace Vantoro::Engine
