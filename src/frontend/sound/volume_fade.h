#pragma once
// The one volume fade every sound fade uses. It runs on unscaled time, so fades finish while the
// game is paused or slowing down for a scene change.
#include "engine/audio/audio_source.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"

namespace Vantoro::Frontend {

class VolumeFade {
public:
    // Sets `from`, then each frame from + (to - from) * (1 - remaining / seconds), and `to` exactly
    // at the end. Ends early, quietly, when the source is destroyed.
    static Engine::Routine Run(Engine::Ref<Engine::AudioSource> source, float from, float to, float seconds,
                               const Engine::Time& time);
};

}  // namespace Vantoro::Frontend
