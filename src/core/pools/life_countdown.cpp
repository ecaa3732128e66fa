/*
 * Counts a time down through frame calls that the owner forwards, and runs the end callback at an
 * end-of-frame call once the time is used up. Start and each next-frame call go through WaitFor,
 * which records the awaited point and requests it unless a request is already outstanding. Stop
 * does not withdraw a request; the call still arrives, clears its flag and is ignored if the wait
 * has changed.
 */
#include "core/pools/life_countdown.h"

#include "core/events/event_names.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {

void LifeCountdown::Start(float seconds) {
    timeLeft = seconds;
    WaitFor(timeLeft > 0.0f ? Waiting::NextFrame : Waiting::EndOfFrame);
}

void LifeCountdown::Stop() { waitingFor_ = Waiting::Nothing; }

void LifeCountdown::WaitFor(Waiting what) {
    waitingFor_ = what;
    bool& asked = what == Waiting::NextFrame ? nextFrameAsked_ : endOfFrameAsked_;
    // A Stop and Start before the call arrives find the flag still set and reuse that call.
    if (asked) return;
    asked = true;
    owner_.engine().frameCalls().Request(
        owner_, what == Waiting::NextFrame ? Engine::FrameCallPoint::NextFrame : Engine::FrameCallPoint::EndOfFrame);
}

void LifeCountdown::OnFrameCall(Engine::FrameCallPoint point) {
    if (point == Engine::FrameCallPoint::NextFrame) {
        nextFrameAsked_ = false;
        if (waitingFor_ != Waiting::NextFrame) return;
        timeLeft -= owner_.engine().time().deltaTime();
        WaitFor(timeLeft > 0.0f ? Waiting::NextFrame : Waiting::EndOfFrame);
        return;
    }
    endOfFrameAsked_ = false;
    if (waitingFor_ != Waiting::EndOfFrame) return;
    // Cleared before the callback, so running() is already false inside it and a Start made there
    // is not overwritten.
    waitingFor_ = Waiting::Nothing;
    if (onEnd_) onEnd_();
}

bool LifeCountdown::NeedsListeners() {
    const void* bus = EventManager::Instance();
    if (bus == bus_ && !events_.empty()) return false;
    // Drops what was subscribed earlier before the owner adds its listeners again, so no reaction
    // is registered twice.
    events_.StopAll();
    bus_ = bus;
    return true;
}

void LifeCountdown::Listen(const char* name, std::function<void()> reaction) {
    events_.Listen(name, [this, reaction = std::move(reaction)] {
        if (Hears()) reaction();
    });
}

void LifeCountdown::ListenToFreeze() {
    Listen(Events::FREEZE, [this] {
        SetParticlesPlaying(false);
        Stop();
    });
    Listen(Events::UNFREEZE, [this] {
        SetParticlesPlaying(true);
        // Stop leaves timeLeft alone, so a count frozen with 0.4 s left resumes at 0.4.
        Start(timeLeft);
    });
}

void LifeCountdown::Wake() {
    awake_ = true;
    // Hears needs a strictly greater number: with 7 stored here, a delivery numbered 7 is ignored
    // and 8 is heard.
    wokeAfterTrigger_ = EventManager::TriggersBegun();
}

bool LifeCountdown::Hears() const {
    // A listener that was not subscribed when a trigger began would not hear it: the bus walks the
    // listeners it had then.
    return awake_ && EventManager::DeliveringTrigger() > wokeAfterTrigger_;
}

void LifeCountdown::SetParticlesPlaying(bool playing) {
    auto* particles = owner_.GetComponent<Engine::ParticleSystem>();
    if (!particles) return;
    if (playing) particles->Play();
    else particles->Pause();
}

}  // namespace Vantoro::Core
