/*
 * Drives one backend voice from the component's settings. The voice is created on first need, by
 * Play or SetTime, and then kept. Volume, pitch and the like are only stored until CurrentParams
 * combines them; Play pushes the result at once, and Refresh pushes it again while the source is
 * registered.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the clip it already has must not disturb the voice, since a change stops playback.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    if (voice_) voice_->SetClip(clip_);
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.0f, 1.0f); }

void AudioSource::CopySettingsFrom(const AudioSource& other) {
    // Goes through SetClip so that an existing voice gets the new clip too. The voice itself and
    // the list slot stay each source's own.
    SetClip(other.clip_);
    outputGroup_ = other.outputGroup_;
    volume_ = other.volume_;
    pitch_ = other.pitch_;
    spatialBlend_ = other.spatialBlend_;
    minDistance_ = other.minDistance_;
    maxDistance_ = other.maxDistance_;
    loop_ = other.loop_;
    playOnAwake_ = other.playOnAwake_;
}

void AudioSource::Play() {
    AudioSystem* audio = system();
    AudioVoice* voice = EnsureVoice();
    if (!audio || !voice || !clip_ || !IsActiveAndEnabled()) return;
    // Applied before starting, so the sound does not begin with settings left from an earlier
    // Refresh.
    voice->Apply(CurrentParams(audio->listener()));
    voice->Play();
}

void AudioSource::Stop() {
    if (voice_) voice_->Stop();
}

void AudioSource::Pause() {
    if (voice_) voice_->Pause();
}

void AudioSource::UnPause() {
    if (voice_) voice_->UnPause();
}

bool AudioSource::isPlaying() const { return voice_ && voice_->IsPlaying(); }

float AudioSource::time() const { return voice_ ? voice_->Time() : 0.0f; }

void AudioSource::SetTime(float seconds) {
    if (AudioVoice* voice = EnsureVoice()) voice->SetTime(seconds);
}

void AudioSource::Refresh(const AudioSpatializer::Listener& listener) {
    if (voice_) voice_->Apply(CurrentParams(listener));
}

void AudioSource::OnEnable() {
    if (AudioSystem* audio = system()) audio->Register(*this);
    // Runs on every enable, so a source switched off and on again starts anew.
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* audio = system()) audio->Unregister(*this);
}

AudioSystem* AudioSource::system() const { return engine().GetSubsystem<AudioSystem>(); }

AudioVoice* AudioSource::EnsureVoice() {
    if (voice_) return voice_.get();
    AudioSystem* audio = system();
    if (!audio) return nullptr;
    voice_ = audio->backend().CreateVoice();
    // A clip set before the voice existed was only stored, so it is handed over here.
    voice_->SetClip(clip_);
    return voice_.get();
}

AudioVoice::Params AudioSource::CurrentParams(const AudioSpatializer::Listener& listener) const {
    const auto placement =
        AudioSpatializer::Place(transform().position(), listener, spatialBlend_, minDistance_, maxDistance_);
    const float groupGain = outputGroup_ ? outputGroup_->EffectiveGain() : 1.0f;
    AudioVoice::Params params;
    // A group above 0 dB has a gain over 1: volume 1 at +6 dB (about 2) with full placement gain
    // is cut back to 1.
    params.gain = std::clamp(volume_ * groupGain * placement.gain, 0.0f, 1.0f);
    params.pitch = std::clamp(pitch_, AudioVoice::MIN_PITCH, AudioVoice::MAX_PITCH);
    params.loop = loop_;
    params.direction = placement.direction;
    return params;
}

}  // namespace Vantoro::Engine
