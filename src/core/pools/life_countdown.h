#pragma once
// The countdown that ends a pooled effect's life, shared by DisableInTime and DestroyInTime: it
// counts scaled frame time down, can be paused by a freeze and resumed from what was left, and acts
// at the end of the frame in which the time runs out.
// A pooled copy is switched on and off many times, so nothing here allocates per use: the count
// runs on the engine's frame calls instead of a routine, and the owner's events are subscribed
// once for its life and ignored while it sleeps (or when the event was raised before it woke).
#include <cstdint>
#include <functional>

#include "core/events/event_subscriptions.h"
#include "engine/scene/component.h"

namespace Vantoro::Core {

class LifeCountdown {
public:
    LifeCountdown(Engine::Component& owner, std::function<void()> onEnd)
        : owner_(owner), events_(&owner), onEnd_(std::move(onEnd)) {}

    float timeLeft = 0.0f;

    void Start(float seconds);
    void Stop();
    bool running() const { return waitingFor_ != Waiting::Nothing; }

    // True when the owner's listeners are not yet on the current bus; the owner then adds them with
    // Listen and ListenToFreeze.
    bool NeedsListeners();
    void Listen(const char* name, std::function<void()> reaction);
    // "Freeze" pauses the countdown and the owner's particles; "Unfreeze" resumes both.
    void ListenToFreeze();
    // The owner's OnEnable and OnDisable: events count only in between.
    void Wake();
    void Sleep() { awake_ = false; }
    // The owner forwards its Component::OnFrameCall here.
    void OnFrameCall(Engine::FrameCallPoint point);

private:
    enum class Waiting { Nothing, NextFrame, EndOfFrame };
    void WaitFor(Waiting what);
    bool Hears() const;
    void SetParticlesPlaying(bool playing);

    Engine::Component& owner_;
    EventSubscriptions events_;
    std::function<void()> onEnd_;
    const void* bus_ = nullptr;  // the bus the listeners are on
    bool awake_ = false;
    std::uint64_t wokeAfterTrigger_ = 0;
    Waiting waitingFor_ = Waiting::Nothing;
    // One outstanding call per point, so a restart within a frame does not count that frame twice.
    bool nextFrameAsked_ = false;
    bool endOfFrameAsked_ = false;
};

}  // namespace Vantoro::Core
