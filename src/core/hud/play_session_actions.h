#pragma once
// What the riding screen's buttons ask of the play session. The play-session controller is the
// one implementation; the interface lets the screen be built and tested on its own.
namespace Vantoro::Core {

class PlaySessionActions {
public:
    virtual ~PlaySessionActions() = default;

    // Drive buttons: held down, then released with their code (0 accelerate, 1 brake,
    // 2 lean forward, 3 lean back, 4 boost).
    virtual void Accelerate() = 0;
    virtual void Brake() = 0;
    virtual void LeanBack() = 0;
    virtual void LeanForward() = 0;
    virtual void Boost() = 0;
    virtual void ButtonUp(int code) = 0;

    virtual void Pause() = 0;
    virtual void Retry() = 0;
    virtual void ToCheckpoint() = 0;
    virtual void Quit() = 0;
    virtual void NextOrResume() = 0;
    virtual void DoubleReward() = 0;

    // The session the screen's buttons talk to; null when none runs.
    static PlaySessionActions* Current() { return current_; }
    static void SetCurrent(PlaySessionActions* actions) { current_ = actions; }

private:
    static inline PlaySessionActions* current_ = nullptr;
};

}  // namespace Vantoro::Core
