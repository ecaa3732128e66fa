#pragma once
// The countdown that ends a pooled effect's life, shared by DisableInTime and DestroyInTime: it
// counts scaled frame time down, can be paused by a freeze and resumed from what was left, and acts
// at the end of the frame in which the time runs out.
#include <functional>

#include "core/events/event_subscriptions.h"
#include "engine/scene/component.h"

namespace Vantoro::Core {

class LifeCountdown {
public:
    explicit LifeCountdown(Engine::Component& owner) : owner_(owner), events_(&owner) {}

    float timeLeft = 0.0f;

    void Start(float seconds, std::function<void()> onEnd);
    void Stop();
    bool running() const { return routine_ != 0; }
    // "Freeze" pauses the countdown and the owner's particles; "Unfreeze" resumes both.
    void ListenToFreeze();
    EventSubscriptions& events() { return events_; }

private:
    Engine::Routine Run(float seconds);
    void SetParticlesPlaying(bool playing);

    Engine::Component& owner_;
    EventSubscriptions events_;
    Engine::RoutineId routine_ = 0;
    std::function<void()> onEnd_;
};

}  // namespace Vantoro::Core
