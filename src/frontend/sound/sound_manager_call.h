#pragma once
// Sits on every effect source, and on any object whose animation events play effects: plays
// effects through the sound manager and runs one volume fade at a time.
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"

namespace Vantoro::Frontend {

class SoundManagerCall : public Engine::Component {
public:
    std::string_view TypeName() const override { return "SoundManagerCall"; }

    void PlaySfx(const std::string& name);
    // At this object's own position, following it.
    void PlaySfxAtPosition(const std::string& name);
    // Stops this component's running fade and fades `source` from its current volume.
    void Fade(Engine::Ref<Engine::AudioSource> source, float fadeTime, float fadeTo);
    void Stop();

private:
    Engine::RoutineId fadeRoutine_ = 0;
};

}  // namespace Vantoro::Frontend
