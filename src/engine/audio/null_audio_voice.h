#pragma once
// A voice with no output that still keeps time, so game code that asks whether a sound is still
// playing, or how far it got, behaves the same without a sound device.
#include <memory>

#include "engine/audio/audio_voice.h"

namespace Vantoro::Engine {

class NullAudioVoice : public AudioVoice {
public:
    struct State {
        std::shared_ptr<const AudioClip> clip;
        Params params;
        bool playing = false;
        bool paused = false;
        float time = 0.0f;
        void Advance(float seconds);
    };

    explicit NullAudioVoice(std::shared_ptr<State> state) : state_(std::move(state)) {}

    void SetClip(std::shared_ptr<const AudioClip> clip) override;
    void Apply(const Params& params) override { state_->params = params; }
    void Play() override;
    void Stop() override;
    void Pause() override;
    void UnPause() override;
    bool IsPlaying() const override { return state_->playing && !state_->paused; }
    float Time() const override { return state_->time; }
    void SetTime(float seconds) override;

private:
    std::shared_ptr<State> state_;
};

}  // namespace Vantoro::Engine
