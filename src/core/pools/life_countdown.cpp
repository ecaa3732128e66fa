#include "core/pools/life_countdown.h"

#include "core/events/event_names.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {

void LifeCountdown::Start(float seconds, std::function<void()> onEnd) {
    Stop();
    onEnd_ = std::move(onEnd);
    routine_ = owner_.StartRoutine(Run(seconds));
}

void LifeCountdown::Stop() {
    if (routine_ != 0) owner_.StopRoutine(routine_);
    routine_ = 0;
}

Engine::Routine LifeCountdown::Run(float seconds) {
    timeLeft = seconds;
    while (timeLeft > 0.0f) {
        co_await Engine::NextFrame{};
        timeLeft -= owner_.engine().time().deltaTime();
    }
    co_await Engine::EndOfFrame{};
    routine_ = 0;
    if (onEnd_) onEnd_();
}

void LifeCountdown::ListenToFreeze() {
    events_.Listen(Events::FREEZE, [this] {
        SetParticlesPlaying(false);
        Stop();
    });
    events_.Listen(Events::UNFREEZE, [this] {
        SetParticlesPlaying(true);
        Start(timeLeft, onEnd_);
    });
}

void LifeCountdown::SetParticlesPlaying(bool playing) {
    auto* particles = owner_.GetComponent<Engine::ParticleSystem>();
    if (!particles) return;
    if (playing) particles->Play();
    else particles->Pause();
}

}  // namespace Vantoro::Core
