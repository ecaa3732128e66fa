/*
 * Builds one pool of audio sources per effect clip plus two looping song sources, all as children
 * of the manager's object, and plays them on request. A play call finds the pool by name, passes
 * the rate limit, takes a source from the pool and has StartSource overwrite its settings before
 * it plays. Configure must run before any effect can be found: Awake calls it for managers placed
 * by a scene asset, and others need an explicit call. Volumes travel from the preferences to the
 * mixers in ReadSettings and back to the preferences in the setters.
 */
#include "frontend/sound/sound_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/component_fields.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/engine.h"
#include "frontend/sound/sound_catalogue.h"
#include "frontend/sound/sound_manager_call.h"
#include "frontend/sound/volume_fade.h"

namespace Vantoro::Frontend {

using Engine::AudioSource;
using Engine::Log;
using Engine::Ref;

namespace {
constexpr const char* MUSIC_VOLUME_KEY = "music_Vol";
constexpr const char* SFX_VOLUME_KEY = "sfx_Vol";
constexpr const char* MUSIC_PARAMETER = "musicVol";
constexpr const char* SFX_PARAMETER = "sfxVol";
constexpr const char* ENGINE_PARAMETER = "EngineVol";
constexpr float MUSIC_FADE_FROM = 0.02f;
constexpr float MUSIC_FADE_SECONDS = 2.0f;
constexpr float DISTANCE_EPSILON = 1e-5f;

// Shared by the whole program: the manager that woke last is the one Instance returns.
Ref<SoundManager> instance;

bool SamePosition(Engine::Vec3 a, Engine::Vec3 b) { return glm::length(a - b) < DISTANCE_EPSILON; }
}  // namespace

SoundManager* SoundManager::Instance() { return instance.get(); }

// OnBegin gives shippedMusicTrack_ a value even if the asset never mentions "musicTrack", and
// Awake takes any value, -1 included, as the request to load the shipped catalogue. A manager
// without these fields applied keeps it empty and loads nothing.
void SoundManager::DeclareFields(Engine::FieldList<SoundManager>& f) {
    // A manager a scene asset places configures itself from the shipped catalogue.
    f.OnBegin([](SoundManager& m) { m.shippedMusicTrack_ = -1; });
    f.Field<int>(
        "musicTrack", [](const SoundManager& m) { return m.shippedMusicTrack_.value_or(-1); },
        [](SoundManager& m, int track) { m.shippedMusicTrack_ = track; }, "The scene's music track; -1 for none",
        Engine::FieldRange{-1.0f, Engine::FIELD_MAX});
}

void SoundManager::Awake() {
    instance = this;
    if (shippedMusicTrack_) {
        if (auto catalogue = SoundCatalogue::LoadShipped()) Configure(*catalogue, *shippedMusicTrack_);
    }
    // Configure has already applied the volumes if it ran; this call serves a manager whose mixers
    // were assigned directly, and returns at once without a master mixer.
    ReadSettings();
}

void SoundManager::Start() {
    // The range test centres on the scene's listener unless one was given.
    if (!listenerTransform)
        if (auto* listener = engine().FindObjectOfType<Engine::AudioListener>())
            listenerTransform = Ref<Engine::SceneObject>(&listener->sceneObject());
    ReadSettings();
    PlayMusic();
}

void SoundManager::OnDestroy() {
    // An older manager destroyed after a newer one woke must not clear the newer one's
    // registration.
    if (instance.get() == this) instance.Reset();
}

void SoundManager::Configure(const SoundCatalogue& catalogue, int musicTrack) {
    masterMixer = catalogue.masterMixer;
    engineMixer = catalogue.engineMixer;
    musicMixerGroup = catalogue.musicGroup;
    sfxMixerGroup = catalogue.sfxGroup;
    snapshots.clear();
    for (const auto& mixer : catalogue.mixers)
        snapshots.insert(snapshots.end(), mixer->snapshots().begin(), mixer->snapshots().end());
    // The groups and the clip list must be in place before SoundManagerInit, which creates the
    // effect sources from them.
    sfx = catalogue.effects;
    SoundManagerInit();

    // The song sources come after SoundManagerInit because it destroys every child of the manager,
    // which would include them.
    songSlots = {Ref<AudioSource>(&CreateMusicSource("music")), Ref<AudioSource>(&CreateMusicSource("music-slot-2"))};
    musicAudioSource = songSlots.front();
    // A track of -1, or one past the end of the list, leaves the music source without a clip.
    if (musicTrack >= 0 && musicTrack < static_cast<int>(catalogue.music.size()))
        musicAudioSource->SetClip(catalogue.music[static_cast<std::size_t>(musicTrack)]);
    RegisterMixers();
    ReadSettings();
}

void SoundManager::SoundManagerInit() {
    // The child list is copied first, since destroying a child changes the list being walked.
    for (auto* child : std::vector(transform().children())) engine().DestroyImmediate(child->sceneObject());
    pooledAudioSources.clear();
    // CreateEffectSource reads the clip's name, so null clips have to go before the loop.
    std::erase_if(sfx, [](const auto& clip) { return !clip; });
    for (const auto& clip : sfx) CreateEffectSource(clip);
}

// The new source becomes the first of its pool and thus the template for later copies. The
// SoundManagerCall beside it is what FadeSFX looks for to run a fade.
void SoundManager::CreateEffectSource(const std::shared_ptr<const Engine::AudioClip>& clip) {
    auto& object = engine().CreateChild("sfx-" + clip->name(), transform());
    auto* source = object.AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    source->SetOutputGroup(sfxMixerGroup);
    source->SetMinDistance(soundMinDistance);
    source->SetMaxDistance(soundMaxDistance);
    object.AddComponent<SoundManagerCall>();
    PooledAudioSources pool;
    pool.name = clip->name();
    pool.aSources.emplace_back(source);
    pooledAudioSources.push_back(std::move(pool));
}

AudioSource& SoundManager::CreateMusicSource(const std::string& name) {
    auto* source = engine().CreateChild(name, transform()).AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(true);
    source->SetOutputGroup(musicMixerGroup);
    return *source;
}

// Without an audio subsystem the mixers are not registered, but the rest of the manager is still
// set up.
void SoundManager::RegisterMixers() {
    auto* audio = engine().GetSubsystem<Engine::AudioSystem>();
    if (!audio) return;
    if (masterMixer) audio->AddMixer(masterMixer);
    if (engineMixer) audio->AddMixer(engineMixer);
}

// If two clips share a name, the first pool wins and the second cannot be reached by name.
int SoundManager::GetSfxIndex(const std::string& name) const {
    for (std::size_t i = 0; i < pooledAudioSources.size(); ++i)
        if (pooledAudioSources[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer refers into pooledAudioSources, so it must not be kept across a SoundManagerInit,
// which clears that vector.
PooledAudioSources* SoundManager::FindPool(const std::string& name) {
    const int index = GetSfxIndex(name);
    if (index < 0) {
        Log::Error("SoundManager::GetSfxIndex",
                   "SoundManager ERROR : There's no such sound. Check the name of the sound! Sound: {}", name);
        return nullptr;
    }
    return &pooledAudioSources[static_cast<std::size_t>(index)];
}

double SoundManager::RealTime() const { return engine().time().realtimeSinceStartup(); }

AudioSource* SoundManager::TakeSource(PooledAudioSources& pool) {
    // With a delay of 0.1, an effect started at 5.00 s is dropped at 5.05 s and allowed at 5.12 s.
    // A pool that has never played holds minus infinity and passes. Dropped requests do not extend
    // the wait, as only StartSource updates the time.
    if (RealTime() - pool.lastPlayTime < sameSfxDelay) return nullptr;
    return pool.GetFreeAudioSource();
}

void SoundManager::StartSource(PooledAudioSources& pool, AudioSource& source, const Playback& playback) {
    if (std::abs(source.minDistance() - soundMinDistance) > DISTANCE_EPSILON) {
        source.SetMinDistance(soundMinDistance);
        source.SetMaxDistance(soundMaxDistance);
    }
    // A pooled source still carries the settings of its previous use, so all four are written on
    // each start.
    source.SetVolume(playback.volume);
    source.SetPitch(playback.pitch);
    source.SetLoop(playback.loop);
    source.SetSpatialBlend(playback.spatialBlend);
    pool.lastPlayTime = RealTime();
    source.Play();
}

AudioSource* SoundManager::PlaySfx(const std::string& name, float volume, float pitch, float spatialBlend, bool loop) {
    PooledAudioSources* pool = FindPool(name);
    if (!pool) return nullptr;
    AudioSource* source = TakeSource(*pool);
    if (!source) return nullptr;
    // A source that already has a parent keeps it, even one given by an earlier positional call.
    if (!source->transform().parent()) source->transform().SetParent(&transform());
    StartSource(*pool, *source, {volume, pitch, spatialBlend, loop});
    return source;
}

AudioSource* SoundManager::PlaySfxAtPosition(const std::string& name, Engine::Vec3 position,
                                             const PositionalSfx& options) {
    Engine::Transform* parent = options.parent;
    const bool local = options.local;
    const int index = GetSfxIndex(name);
    if (index < 0) {
        Log::Error("SoundManager::PlaySfxAtPosition", "Wrong sfxName = {}", name);
        return nullptr;
    }
    // The range test comes before TakeSource, so a sound out of range takes no source. At the
    // default maximum of 100, a distance of exactly 100 is already dropped; with no listener there
    // is no test.
    if (!local && listenerTransform &&
        glm::distance(position, listenerTransform->transform().position()) >= soundMaxDistance)
        return nullptr;
    PooledAudioSources& pool = pooledAudioSources[static_cast<std::size_t>(index)];
    AudioSource* source = TakeSource(pool);
    if (!source) return nullptr;
    // The parent is settled before the position, because a local position only has meaning
    // relative to the final parent.
    Engine::Transform& placed = source->transform();
    if (parent && placed.parent() != parent)
        placed.SetParent(parent);
    else if (!placed.parent())
        placed.SetParent(&transform());
    // Set even when already there: looping and per-instance sources must sit exactly on the spot.
    if (local && !SamePosition(placed.localPosition(), position)) placed.SetLocalPosition(position);
    if (!local && !SamePosition(placed.position(), position)) placed.SetPosition(position);
    // The tolerance above can leave a source up to 1e-5 away, so a looping source is placed again
    // without it.
    if (options.loop || (options.instance && placed.parent() == parent)) {
        if (local) placed.SetLocalPosition(position);
        else placed.SetPosition(position);
    }
    StartSource(pool, *source, {options.volume, options.pitch, options.spatialBlend, options.loop});
    return source;
}

// The named controls below act through this, so they reach only the pool's first source and never
// its copies. The reference is tested because a source may have been destroyed since the pool was
// last cleaned up in GetFreeAudioSource.
AudioSource* SoundManager::PlayingFirstSource(const std::string& name) {
    PooledAudioSources* pool = FindPool(name);
    if (!pool || pool->aSources.empty() || !pool->aSources.front()) return nullptr;
    AudioSource* first = pool->aSources.front().get();
    return first->isPlaying() ? first : nullptr;
}

void SoundManager::StopSfx(const std::string& name) {
    if (auto* source = PlayingFirstSource(name)) source->Stop();
}

void SoundManager::VolumeSfx(const std::string& name, float volume) {
    if (auto* source = PlayingFirstSource(name)) source->SetVolume(volume);
}

void SoundManager::TimeSfx(const std::string& name, float time) {
    if (auto* source = PlayingFirstSource(name)) source->SetTime(time);
}

void SoundManager::PitchSfx(const std::string& name, float pitch) {
    if (auto* source = PlayingFirstSource(name)) source->SetPitch(pitch);
}

void SoundManager::FadeSFX(const std::string& name, float fadeTime, float fadeValue) {
    auto* source = PlayingFirstSource(name);
    if (!source) return;
    // The fade runs on the component beside the source; without one the request is ignored.
    if (auto* call = source->GetComponent<SoundManagerCall>()) call->Fade(source, fadeTime, fadeValue);
}

// Unlike the single-value setters, this also works on a source that is not playing. The next play
// call overwrites the volume and pitch again.
void SoundManager::SetSfx(const std::string& name, float volume, float time, float pitch) {
    PooledAudioSources* pool = FindPool(name);
    if (!pool || pool->aSources.empty() || !pool->aSources.front()) return;
    AudioSource& first = *pool->aSources.front();
    first.SetVolume(volume);
    first.SetTime(time);
    first.SetPitch(pitch);
}

// An idle effect is logged and reported as 1, so callers cannot tell it from one at full volume.
float SoundManager::GetSfxVolume(const std::string& name) {
    if (auto* source = PlayingFirstSource(name)) return source->volume();
    Log::Error("SoundManager::GetSfxVolume", "Couldn't find {} volume", name);
    return 1.0f;
}

float SoundManager::GetSfxTime(const std::string& name) {
    if (auto* source = PlayingFirstSource(name)) return source->time();
    Log::Error("SoundManager::GetSfxTime", "Couldn't find {} time", name);
    return 1.0f;
}

float SoundManager::GetSfxLength(const std::string& name) {
    auto* source = PlayingFirstSource(name);
    // An idle effect or one without a clip has length 0, and neither case is logged here.
    return source && source->clip() ? source->clip()->length() : 0.0f;
}

void SoundManager::ChangeSnapshot(const std::string& name, float time) {
    // Snapshots of all the catalogue's mixers share one list, so with equal names the mixer listed
    // first wins.
    auto it = std::find_if(snapshots.begin(), snapshots.end(),
                           [&](const auto& snapshot) { return snapshot && snapshot->name() == name; });
    if (it == snapshots.end()) {
        Log::Error("SoundManager::ChangeSnapshot", "There's no snapshot called : {}", name);
        return;
    }
    (*it)->TransitionTo(time);
}

void SoundManager::PlayMusic() {
    if (!musicAudioSource) return;
    // Fades in from 0.02 to full volume over two seconds.
    StartRoutine(VolumeFade::Run(musicAudioSource, MUSIC_FADE_FROM, 1.0f, MUSIC_FADE_SECONDS, engine().time()));
    musicAudioSource->Play();
}

void SoundManager::Blend(float blendTime) { StartRoutine(BlendRoutine(blendTime)); }

Engine::Routine SoundManager::BlendRoutine(float blendTime) {
    if (songSlots.size() < 2) co_return;
    // The slots are fixed when the blend starts; changing currentSongSlot later does not redirect
    // a running blend. The remainder keeps the index at 0 or 1, so 3 means slot 1 with slot 0 as
    // the other.
    const std::size_t current = static_cast<std::size_t>(currentSongSlot) % 2;
    const Ref<AudioSource> now = songSlots[current];
    const Ref<AudioSource> other = songSlots[1 - current];
    float remaining = blendTime;
    while (remaining > 0.0f) {
        // Either source may be destroyed while the routine waits for the next frame, so both are
        // tested on each pass.
        if (!now || !other) co_return;
        // Progress is measured against musicBlendTime, not blendTime. With musicBlendTime 2, a
        // blend of 2 s starts at 0 and 1 and is even after one second; a blend of 1 s starts at
        // 0.5 each, and one of 4 s holds the start levels for its first two seconds.
        now->SetVolume(std::clamp(1.0f - remaining / musicBlendTime, 0.0f, 1.0f));
        other->SetVolume(std::clamp(remaining / musicBlendTime, 0.0f, 1.0f));
        remaining -= engine().time().unscaledDeltaTime();
        co_await Engine::NextFrame{};
    }
    // The last pass still had time remaining, so the exact end levels are set here. A blend time
    // of 0 or less comes straight to this point.
    if (now) now->SetVolume(1.0f);
    if (other) other->SetVolume(0.0f);
}

void SoundManager::SetSongTime(float time) {
    if (songSlots.empty()) return;
    AudioSource* current = songSlots[static_cast<std::size_t>(currentSongSlot) % songSlots.size()].get();
    if (!current) return;
    if (!current->isPlaying()) current->Play();
    // Seeks forward only: at 30 s, a request for 45 jumps ahead and one for 20 changes nothing.
    if (current->time() < time) current->SetTime(time);
}

float SoundManager::VolumeToDecibels(float value) {
    // Written as a negated comparison so that NaN is silenced along with negative values.
    // Otherwise the scale is linear in decibels: 0.5 gives -40, and 1.5 is capped to 0.
    if (!(value >= 0.0f)) return VOLUME_MIN;
    return std::min(value, 1.0f) * VOLUME_DELTA + VOLUME_MIN;
}

void SoundManager::SetMusicVol(float value) {
    if (masterMixer) masterMixer->SetFloat(MUSIC_PARAMETER, VolumeToDecibels(value));
    // The fraction is stored as given; the cap is applied whenever it is converted to decibels.
    Engine::Prefs::Instance().SetFloat(MUSIC_VOLUME_KEY, value);
    Engine::Prefs::Instance().SaveSoon();
    Engine::Prefs::Instance().SaveIfDue(RealTime());
}

void SoundManager::SetSfxVol(float value) {
    if (masterMixer) masterMixer->SetFloat(SFX_PARAMETER, VolumeToDecibels(value));
    // One effects setting drives two mixers, so the engine loops follow the same level as the
    // other effects.
    if (engineMixer) engineMixer->SetFloat(ENGINE_PARAMETER, VolumeToDecibels(value));
    Engine::Prefs::Instance().SetFloat(SFX_VOLUME_KEY, value);
    Engine::Prefs::Instance().SaveSoon();
    Engine::Prefs::Instance().SaveIfDue(RealTime());
}

void SoundManager::SaveVolumes() { Engine::Prefs::Instance().Save(); }

// Writes the last change of a burst once it is due, even if no setter is called again.
void SoundManager::Update() { Engine::Prefs::Instance().SaveIfDue(RealTime()); }

float SoundManager::StoredFraction(const std::shared_ptr<Engine::AudioMixer>& mixer, const char* parameter) const {
    // Reverses VolumeToDecibels: -40 gives 40 / 80 = 0.5. Without a mixer the preset 0 dB gives 1,
    // full volume.
    float decibels = VOLUME_MAX;
    if (mixer) mixer->GetFloat(parameter, decibels);
    return (decibels - VOLUME_MIN) / VOLUME_DELTA;
}

float SoundManager::GetMusicVol() const { return StoredFraction(masterMixer, MUSIC_PARAMETER); }

float SoundManager::GetSfxVol() const { return StoredFraction(masterMixer, SFX_PARAMETER); }

// Settings never stored count as 1, which is 0 dB. Without a master mixer nothing is applied, not
// even to the engine mixer.
void SoundManager::ReadSettings() {
    if (!masterMixer) return;
    const auto& prefs = Engine::Prefs::Instance();
    masterMixer->SetFloat(MUSIC_PARAMETER, VolumeToDecibels(prefs.GetFloat(MUSIC_VOLUME_KEY, 1.0f)));
    const float sfxDecibels = VolumeToDecibels(prefs.GetFloat(SFX_VOLUME_KEY, 1.0f));
    masterMixer->SetFloat(SFX_PARAMETER, sfxDecibels);
    if (engineMixer) engineMixer->SetFloat(ENGINE_PARAMETER, sfxDecibels);
}

}  // namespace Vantoro::Frontend
