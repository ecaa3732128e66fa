#pragma once
// Plays a clip from a scene object: volume, pitch, loop, seek, a spatial blend between a flat 2D
// sound and a sound placed at the object, distance range, and the mixer group it feeds. Without an
// audio system in the engine it stays silent and reports that it is not playing.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_spatializer.h"
#include "engine/audio/audio_voice.h"
#include "engine/scene/component.h"
#include "engine/util/slot_list.h"

namespace Vantoro::Engine {

class AudioSystem;

class AudioSource : public Component {
public:
    std::string_view TypeName() const override { return "AudioSource"; }

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float distance) { minDistance_ = distance; }
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance) { maxDistance_ = distance; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    const std::shared_ptr<AudioMixerGroup>& outputGroup() const { return outputGroup_; }
    void SetOutputGroup(std::shared_ptr<AudioMixerGroup> group) { outputGroup_ = std::move(group); }
    // Everything above except the clip's playback state, as when a pool copies its template.
    void CopySettingsFrom(const AudioSource& other);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    float time() const;
    void SetTime(float seconds);

    // The audio system pushes the current mix to the voice once per frame.
    void Refresh(const AudioSpatializer::Listener& listener);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSystem* system() const;
    AudioVoice* EnsureVoice();
    AudioVoice::Params CurrentParams(const AudioSpatializer::Listener& listener) const;

    std::shared_ptr<const AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> outputGroup_;
    std::unique_ptr<AudioVoice> voice_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    friend class AudioSystem;
    std::size_t audioSlot_ = NOT_LISTED;  // index in the audio system's list while enabled
};

}  // namespace Vantoro::Engine
