/*
 * Drives one OpenAL source through the shared context, making that context current before touching
 * the source. Playback state and position are read back from OpenAL rather than mirrored here.
 */
#include "engine/audio/openal_voice.h"

#include <AL/al.h>

#include <algorithm>

namespace Vantoro::Engine {

OpenAlVoice::OpenAlVoice(std::shared_ptr<OpenAlContext> context) : context_(std::move(context)) {
    context_->MakeCurrent();
    alGenSources(1, &source_);
    // Positions count as offsets from the listener, so Apply can pass a direction straight in.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
}

OpenAlVoice::~OpenAlVoice() {
    context_->MakeCurrent();
    alSourceStop(source_);
    alDeleteSources(1, &source_);
}

void OpenAlVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    context_->MakeCurrent();
    alSourceStop(source_);
    // The old clip is still held in clip_ here, so the sweep inside BufferFor cannot delete the
    // buffer that is attached to this source.
    const unsigned buffer = clip ? context_->BufferFor(clip) : 0;
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    // After a failed upload the clip is dropped too, which turns Play and SetTime into no-ops.
    clip_ = buffer ? std::move(clip) : nullptr;
}

void OpenAlVoice::Apply(const Params& params) {
    context_->MakeCurrent();
    alSourcef(source_, AL_GAIN, std::clamp(params.gain, 0.0f, 1.0f));
    alSourcef(source_, AL_PITCH, std::clamp(params.pitch, MIN_PITCH, MAX_PITCH));
    alSourcei(source_, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    // OpenAL's frame is right-handed: ahead is -z.
    alSource3f(source_, AL_POSITION, params.direction.x, params.direction.y, -params.direction.z);
}

void OpenAlVoice::Play() {
    if (!clip_) return;
    context_->MakeCurrent();
    // Playing a paused source would resume it; rewinding first makes Play start from the
    // beginning.
    if (State() == AL_PAUSED) alSourceRewind(source_);
    alSourcePlay(source_);
}

void OpenAlVoice::Stop() {
    context_->MakeCurrent();
    alSourceStop(source_);
    alSourceRewind(source_);
}

void OpenAlVoice::Pause() {
    context_->MakeCurrent();
    if (State() == AL_PLAYING) alSourcePause(source_);
}

void OpenAlVoice::UnPause() {
    context_->MakeCurrent();
    // Without this check, alSourcePlay would start a stopped source or restart a playing one.
    if (State() == AL_PAUSED) alSourcePlay(source_);
}

bool OpenAlVoice::IsPlaying() const { return State() == AL_PLAYING; }

float OpenAlVoice::Time() const {
    context_->MakeCurrent();
    ALfloat seconds = 0.0f;
    alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlVoice::SetTime(float seconds) {
    if (!clip_) return;
    context_->MakeCurrent();
    alSourcef(source_, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, clip_->length()));
}

int OpenAlVoice::State() const {
    context_->MakeCurrent();
    ALint state = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace Vantoro::Engine
