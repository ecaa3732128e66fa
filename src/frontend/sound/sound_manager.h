#pragma once
// Plays every sound effect of the game by name from per-effect pools, rate-limits repeats, places
// positional effects, switches the mixer's snapshots, plays and cross-fades the music and keeps the
// player's music and effects volumes ("music_Vol", "sfx_Vol") in the preferences store.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/math/math_types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "frontend/sound/pooled_audio_sources.h"
#include "frontend/sound/positional_sfx.h"

namespace Vantoro::Engine {
template <class Owner>
class FieldList;
}  // namespace Vantoro::Engine

namespace Vantoro::Frontend {

class SoundCatalogue;

class SoundManager : public Engine::Component {
public:
    static constexpr float VOLUME_MIN = -80.0f;
    static constexpr float VOLUME_MAX = 0.0f;
    static constexpr float VOLUME_DELTA = 80.0f;

    // The manager of the current scene; null when there is none.
    static SoundManager* Instance();

    std::string_view TypeName() const override { return "SoundManager"; }
    // A scene's manager configures itself from the shipped catalogue: "musicTrack" picks its music
    // (0 menu, 1 ride; -1 none). The range test centres on the scene's AudioListener.
    static void DeclareFields(Engine::FieldList<SoundManager>& f);

    Engine::Ref<Engine::SceneObject> listenerTransform;  // the listener's object: the range test's centre
    float sameSfxDelay = 0.1f;
    float soundMinDistance = 50.0f;
    float soundMaxDistance = 100.0f;
    float musicBlendTime = 2.0f;
    std::shared_ptr<Engine::AudioMixer> masterMixer;
    std::shared_ptr<Engine::AudioMixerGroup> musicMixerGroup;
    std::shared_ptr<Engine::AudioMixerGroup> sfxMixerGroup;
    std::shared_ptr<Engine::AudioMixer> engineMixer;
    std::vector<std::shared_ptr<Engine::AudioMixerSnapshot>> snapshots;
    Engine::Ref<Engine::AudioSource> musicAudioSource;
    std::vector<std::shared_ptr<const Engine::AudioClip>> sfx;
    int currentSongSlot = 0;
    std::vector<Engine::Ref<Engine::AudioSource>> songSlots;
    std::vector<PooledAudioSources> pooledAudioSources;

    // Takes mixers, groups, snapshots and effects from the catalogue, builds the effect sources
    // and the two song slots (the first is the music source, playing `musicTrack`), and applies
    // the stored volumes.
    void Configure(const SoundCatalogue& catalogue, int musicTrack = 0);
    // Rebuilds the effect sources: one child "sfx-<clip name>" and one pool per clip.
    void SoundManagerInit();

    // Returns the source that started, for the caller's immediate use; null when dropped.
    Engine::AudioSource* PlaySfx(const std::string& name, float volume = 1.0f, float pitch = 1.0f,
                                 float spatialBlend = 0.0f, bool loop = false);
    Engine::AudioSource* PlaySfxAtPosition(const std::string& name, Engine::Vec3 position,
                                           const PositionalSfx& options = {});
    void StopSfx(const std::string& name);
    void VolumeSfx(const std::string& name, float volume);
    void TimeSfx(const std::string& name, float time);
    void PitchSfx(const std::string& name, float pitch);
    void FadeSFX(const std::string& name, float fadeTime, float fadeValue);
    void SetSfx(const std::string& name, float volume, float time, float pitch);
    float GetSfxVolume(const std::string& name);
    float GetSfxTime(const std::string& name);
    float GetSfxLength(const std::string& name);

    void ChangeSnapshot(const std::string& name, float time);

    void PlayMusic();
    // Cross-fades the two song slots towards the current one.
    void Blend(float blendTime);
    void SetSongTime(float time);

    // Volume changes come in bursts while a slider moves: the preferences are written at most once
    // a second (and at exit); SaveVolumes writes them at once, for the slider's release.
    void SetMusicVol(float value);
    void SetSfxVol(float value);
    void SaveVolumes();
    float GetMusicVol() const;
    float GetSfxVol() const;
    void ReadSettings();

    // The mixer level of a stored volume fraction: v * 80 - 80, v at most 1, negative v silent.
    static float VolumeToDecibels(float value);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // -1 (logged) when no pool has that name.
    int GetSfxIndex(const std::string& name) const;
    PooledAudioSources* FindPool(const std::string& name);
    // The first source of the pool while it plays; null otherwise.
    Engine::AudioSource* PlayingFirstSource(const std::string& name);
    // Rate limit and source choice shared by both play calls; null when the request is dropped.
    Engine::AudioSource* TakeSource(PooledAudioSources& pool);
    struct Playback {
        float volume = 1.0f;
        float pitch = 1.0f;
        float spatialBlend = 0.0f;
        bool loop = false;
    };
    void StartSource(PooledAudioSources& pool, Engine::AudioSource& source, const Playback& playback);
    void CreateEffectSource(const std::shared_ptr<const Engine::AudioClip>& clip);
    Engine::AudioSource& CreateMusicSource(const std::string& name);
    float StoredFraction(const std::shared_ptr<Engine::AudioMixer>& mixer, const char* parameter) const;
    void RegisterMixers();
    Engine::Routine BlendRoutine(float blendTime);
    double RealTime() const;

    std::optional<int> shippedMusicTrack_;  // set when a scene asset asks for the shipped catalogue
};

}  // namespace Vantoro::Frontend
