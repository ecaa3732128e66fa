/*
 * Imitates playback by moving a clock through the clip while the voice is playing and unpaused.
 */
#include "engine/audio/null_audio_voice.h"

#include <algorithm>
#include <cmath>

namespace Vantoro::Engine {

void NullAudioVoice::State::Advance(float seconds) {
    if (!playing || paused || !clip) return;
    const float length = clip->length();
    time += seconds * params.pitch;
    if (time < length) return;
    if (params.loop && length > 0.0f) {
        // Keeps the overshoot so loops stay in step: at 1.9 s of a 2 s clip, 0.3 s more wraps to
        // 0.2 s. A zero length takes the other branch, as fmod by zero gives NaN.
        time = std::fmod(time, length);
    } else {
        playing = false;
        time = 0.0f;
    }
}

void NullAudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Stopping first keeps the old position from carrying into the new clip.
    Stop();
    state_->clip = std::move(clip);
}

void NullAudioVoice::Play() {
    if (!state_->clip) return;
    state_->playing = true;
    state_->paused = false;
}

void NullAudioVoice::Stop() {
    state_->playing = false;
    state_->paused = false;
    state_->time = 0.0f;
}

void NullAudioVoice::Pause() {
    if (state_->playing) state_->paused = true;
}

void NullAudioVoice::UnPause() { state_->paused = false; }

void NullAudioVoice::SetTime(float seconds) {
    const float length = state_->clip ? state_->clip->length() : 0.0f;
    state_->time = std::clamp(seconds, 0.0f, length);
}

}  // namespace Vantoro::Engine
