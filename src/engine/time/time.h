#pragma once
// The engine clock. Scaled time drives gameplay; unscaled and real time keep running at time
// scale 0 (menus, rate limits). Headless runs advance "real" time by the fixed frame time too, so
// a replay sees the same real-time values as the recording.
#include <cstdint>

namespace Vantoro::Engine {

class Time {
public:
    static constexpr float DEFAULT_FIXED_DELTA_TIME = 1.0f / 60.0f;
    static constexpr float DEFAULT_MAXIMUM_DELTA_TIME = 1.0f / 3.0f;
    static constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;

    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float timeScale() const { return timeScale_; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double fixedTime() const { return fixedTime_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    int targetFrameRate() const { return targetFrameRate_; }
    float maximumDeltaTime() const { return maximumDeltaTime_; }

    void SetTimeScale(float scale);
    void SetFixedDeltaTime(float step);
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    void SetMaximumDeltaTime(float value) { maximumDeltaTime_ = value; }

    // Driven by the frame loop only.
    void BeginFrame(float unscaledFrameTime, double realtimeNow);
    // Number of fixed steps the accumulator holds for this frame, capped.
    int TakeFixedSteps();
    void BeginFixedStep();
    void EndFixedStep();
    void EndFrame() { ++frameCount_; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = DEFAULT_FIXED_DELTA_TIME;
    float timeScale_ = 1.0f;
    float maximumDeltaTime_ = DEFAULT_MAXIMUM_DELTA_TIME;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtime_ = 0.0;
    double accumulator_ = 0.0;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = 30;
    bool inFixedStep_ = false;
};

}  // namespace Vantoro::Engine
