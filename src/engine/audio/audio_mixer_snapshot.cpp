/*
 * Stores target levels and passes itself to its mixer to blend; locking the weak pointer keeps the
 * mixer alive for the length of the call.
 */
#include "engine/audio/audio_mixer_snapshot.h"

#include "engine/audio/audio_mixer.h"

namespace Vantoro::Engine {

AudioMixerSnapshot::AudioMixerSnapshot(std::string name, std::map<std::string, float> groupDecibels,
                                       std::weak_ptr<AudioMixer> mixer)
    : name_(std::move(name)), groupDecibels_(std::move(groupDecibels)), mixer_(std::move(mixer)) {}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    if (auto mixer = mixer_.lock()) mixer->TransitionTo(*this, seconds);
}

}  // namespace Vantoro::Engine
