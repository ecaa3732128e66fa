#pragma once
// Owns running routines and resumes each at the point of the frame its awaitable names.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/time/routine.h"
#include "engine/time/time.h"

namespace Vantoro::Engine {

using RoutineId = std::uint64_t;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first suspension. Returns 0 when it finished at once.
    // `owner` identifies who stops it (a component); any stable key works.
    RoutineId Start(Routine routine, const void* owner);
    void Stop(RoutineId id);
    void StopAllOwnedBy(const void* owner);
    void StopAll();
    bool IsRunning(RoutineId id) const;
    std::size_t runningCount() const;

    // Called by the frame loop.
    void ResumeFixedStep();
    void ResumeFrame();
    void ResumeEndOfFrame();

private:
    struct Entry {
        RoutineId id = 0;
        const void* owner = nullptr;
        Routine routine;
        RoutineWaitState wait;
        bool stopped = false;
    };
    void ResumeMatching(bool (RoutineScheduler::*ready)(Entry&) const);
    bool ReadyForFixedStep(Entry& e) const;
    bool ReadyForFrame(Entry& e) const;
    bool ReadyForEndOfFrame(Entry& e) const;
    void ArmDeadline(Entry& e) const;
    void Resume(Entry& e);
    void Compact();

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    int passDepth_ = 0;
};

}  // namespace Vantoro::Engine
