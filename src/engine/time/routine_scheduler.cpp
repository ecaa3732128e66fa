/*
 * Runs coroutine routines at fixed points of the frame loop. Start stores a routine in a heap
 * entry and runs its first segment; later the Resume passes scan the entries and continue those
 * whose wait is due. Awaiters write what they wait for into the entry's RoutineWaitState, which
 * the Ready checks then read. Stopping just sets a flag, and Compact destroys the frames once
 * passDepth_ is back at zero.
 */
#include "engine/time/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/platform/log.h"

namespace Vantoro::Engine {

void Routine::promise_type::unhandled_exception() {
    // Routines run inside the frame loop; an escaping exception would unwind through the engine.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("Routine::Resume", "routine threw: {}", e.what());
    } catch (...) {
        Log::Error("Routine::Resume", "routine threw an unknown exception");
    }
    // Ends the whole routine even from a nested one, because nested routines share the outer
    // entry's wait state.
    if (wait) wait->finished = true;
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineId RoutineScheduler::Start(Routine routine, const void* owner) {
    if (!routine.valid()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->routine = std::move(routine);
    // The pointer stays valid while entries_ grows, since the vector moves the unique_ptrs and not
    // the entries.
    entry->routine.handle().promise().wait = &entry->wait;
    entry->wait.resumePoint = entry->routine.handle();
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    Resume(ref);
    // The first segment may have run to the end or stopped its own entry. The reference is still
    // valid here, as Compact does nothing while Resume is active. Ids start at 1, which leaves 0
    // to mean not running.
    if (ref.wait.finished || ref.stopped) {
        ref.stopped = true;
        Compact();
        return 0;
    }
    return ref.id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id) e->stopped = true;
    Compact();
}

void RoutineScheduler::StopAllOwnedBy(const void* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->stopped = true;
    Compact();
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries_) e->stopped = true;
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const auto& e) { return e->id == id && !e->stopped && !e->wait.finished; });
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const auto& e) { return !e->stopped && !e->wait.finished; }));
}

void RoutineScheduler::ArmDeadline(Entry& e) const {
    if (e.wait.deadlineSet) return;
    // The wait counts from the moment of suspension: WaitSeconds of 0.5 reached at time 2.0 gives
    // 2.5, and the first frame pass at or after that resumes it.
    if (e.wait.kind == RoutineWait::ScaledSeconds) e.wait.deadline = time_.time() + e.wait.seconds;
    if (e.wait.kind == RoutineWait::RealSeconds) e.wait.deadline = time_.realtimeSinceStartup() + e.wait.seconds;
    e.wait.deadlineSet = true;
}

void RoutineScheduler::Resume(Entry& e) {
    ++passDepth_;
    auto point = e.wait.resumePoint;
    // Cleared before resuming, because the next awaiter fills in a new resume point and perhaps a
    // predicate while resume() runs.
    e.wait.resumePoint = {};
    e.wait.predicate = nullptr;
    point.resume();
    if (!e.wait.finished) ArmDeadline(e);
    --passDepth_;
}

bool RoutineScheduler::ReadyForFixedStep(Entry& e) const { return e.wait.kind == RoutineWait::NextFixedStep; }

bool RoutineScheduler::ReadyForFrame(Entry& e) const {
    switch (e.wait.kind) {
        case RoutineWait::NextFrame: return true;
        case RoutineWait::ScaledSeconds: return time_.time() >= e.wait.deadline;
        case RoutineWait::RealSeconds: return time_.realtimeSinceStartup() >= e.wait.deadline;
        case RoutineWait::Until: return e.wait.predicate && e.wait.predicate();
        // Fixed-step and end-of-frame waits are left to their own passes.
        default: return false;
    }
}

bool RoutineScheduler::ReadyForEndOfFrame(Entry& e) const { return e.wait.kind == RoutineWait::EndOfFrame; }

void RoutineScheduler::ResumeMatching(bool (RoutineScheduler::*ready)(Entry&) const) {
    // Routines started during this pass already ran their first segment; they wait for the next pass.
    // Entries are only removed by Compact at the outermost level, so indices stay valid.
    const std::size_t count = entries_.size();
    ++passDepth_;
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.wait.finished || !e.wait.resumePoint) continue;
        if ((this->*ready)(e)) Resume(e);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::ResumeFixedStep() { ResumeMatching(&RoutineScheduler::ReadyForFixedStep); }
void RoutineScheduler::ResumeFrame() { ResumeMatching(&RoutineScheduler::ReadyForFrame); }
void RoutineScheduler::ResumeEndOfFrame() { ResumeMatching(&RoutineScheduler::ReadyForEndOfFrame); }

void RoutineScheduler::Compact() {
    // A routine may stop itself (or another) while it runs; its frame is destroyed only once no
    // resume is on the stack.
    if (passDepth_ > 0) return;
    std::vector<std::unique_ptr<Entry>> removed;
    auto dead = [](const std::unique_ptr<Entry>& e) { return e->stopped || e->wait.finished; };
    // Stable, so the surviving routines keep resuming in the order they were started.
    auto it = std::stable_partition(entries_.begin(), entries_.end(), [&](const auto& e) { return !dead(e); });
    std::move(it, entries_.end(), std::back_inserter(removed));
    // Dead entries leave the list before any frame is destroyed, so a nested Stop or Compact from
    // a destructor does not meet half-removed entries.
    entries_.erase(it, entries_.end());
    // Destroying frames may run destructors that stop more routines; they find clean state.
    removed.clear();
}

}  // namespace Vantoro::Engine
