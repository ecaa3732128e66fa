#pragma once
// Timed routines: C++20 coroutines resumed by the frame loop.
//
//   Routine Blink(Renderer& r) {
//       for (;;) { r.SetVisible(!r.visible()); co_await WaitSeconds{0.5f}; }
//   }
//
// A routine runs synchronously up to its first co_await when started, then resumes at the point
// its awaitable names. Awaiting another Routine runs it to completion inside the caller; an
// exception escaping any of them is logged and ends the whole routine.
#include <coroutine>
#include <functional>
#include <utility>

namespace Vantoro::Engine {

enum class RoutineWait { NextFrame, NextFixedStep, EndOfFrame, ScaledSeconds, RealSeconds, Until };

// The state a scheduler entry keeps for the innermost suspended coroutine of a routine.
struct RoutineWaitState {
    RoutineWait kind = RoutineWait::NextFrame;
    double seconds = 0.0;  // remaining duration, set by the awaitable; the scheduler turns it into a deadline
    double deadline = 0.0;
    bool deadlineSet = false;
    std::function<bool()> predicate;
    std::coroutine_handle<> resumePoint;
    bool finished = false;
};

class Routine {
public:
    struct promise_type {
        RoutineWaitState* wait = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                // A nested routine that threw has already ended the whole routine: its caller does
                // not go on as if it had succeeded.
                if (p.continuation && !(p.wait && p.wait->finished)) return p.continuation;
                if (p.wait) p.wait->finished = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    std::coroutine_handle<promise_type> handle() const { return handle_; }

    // Awaiting a routine from another routine runs it as a nested step.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
        handle_.promise().wait = parent.promise().wait;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

namespace RoutineDetail {
template <RoutineWait Kind>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        auto* w = h.promise().wait;
        w->kind = Kind;
        w->resumePoint = h;
    }
    void await_resume() const noexcept {}
};
template <RoutineWait Kind>
struct TimedWait {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        auto* w = h.promise().wait;
        w->kind = Kind;
        w->seconds = seconds;
        w->deadlineSet = false;
        w->resumePoint = h;
    }
    void await_resume() const noexcept {}
};
}  // namespace RoutineDetail

using NextFrame = RoutineDetail::SimpleWait<RoutineWait::NextFrame>;
using NextFixedStep = RoutineDetail::SimpleWait<RoutineWait::NextFixedStep>;
using EndOfFrame = RoutineDetail::SimpleWait<RoutineWait::EndOfFrame>;
using WaitSeconds = RoutineDetail::TimedWait<RoutineWait::ScaledSeconds>;
using WaitRealSeconds = RoutineDetail::TimedWait<RoutineWait::RealSeconds>;

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        auto* w = h.promise().wait;
        w->kind = RoutineWait::Until;
        w->predicate = std::move(condition);
        w->resumePoint = h;
    }
    void await_resume() const noexcept {}
};

}  // namespace Vantoro::Engine
