/*
 * Moves a source's volume in a straight line, one step per frame.
 */
#include "frontend/sound/volume_fade.h"

namespace Vantoro::Frontend {

Engine::Routine VolumeFade::Run(Engine::Ref<Engine::AudioSource> source, float from, float to, float seconds,
                                const Engine::Time& time) {
    if (!source) co_return;
    source->SetVolume(from);
    float remaining = seconds;
    // Zero or negative `seconds` skips the loop, so the division never meets zero.
    while (remaining > 0.0f) {
        source->SetVolume(from + (to - from) * (1.0f - remaining / seconds));
        remaining -= time.unscaledDeltaTime();
        co_await Engine::NextFrame{};
        if (!source) co_return;
    }
    source->SetVolume(to);
}

}  // namespace Vantoro::Frontend
