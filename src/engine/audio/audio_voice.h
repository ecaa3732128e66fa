#pragma once
// One playing channel of a backend. A source owns at most one voice; the source works out the
// final gain and placement itself, so every backend receives the same simple parameters.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/math/math_types.h"

namespace Vantoro::Engine {

class AudioVoice {
public:
    static constexpr float MIN_PITCH = 0.01f;
    static constexpr float MAX_PITCH = 8.0f;

    struct Params {
        float gain = 1.0f;   // final linear gain, 0..1
        float pitch = 1.0f;  // MIN_PITCH..MAX_PITCH
        bool loop = false;
        // Where the sound comes from, in the listener's frame (x right, y up, z ahead); only the
        // direction counts. Straight ahead for sounds without position.
        Vec3 direction{0.0f, 0.0f, 1.0f};
    };

    virtual ~AudioVoice() = default;

    virtual void SetClip(std::shared_ptr<const AudioClip> clip) = 0;
    virtual void Apply(const Params& params) = 0;
    // Starts from the position set while stopped, else from the beginning; restarts a playing voice.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    virtual bool IsPlaying() const = 0;
    // Playback position in clip seconds.
    virtual float Time() const = 0;
    virtual void SetTime(float seconds) = 0;
};

}  // namespace Vantoro::Engine
