/*
 * Plays a set of looping sources at once and shapes the sound only through their volume and pitch.
 * Awake builds the sources from the shipped catalogue when the template gave none, and Update then
 * sets each one from RPMvalue, acceleration and pitch through VoiceOf and TurbineVoice. These
 * inputs are plain public fields, so a new value is heard from the next Update on.
 */
#include "bike/engine_sound.h"

#include <cmath>
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/scene/engine.h"
#include "frontend/sound/sound_catalogue.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;

namespace {
// Loaded once per process: every bike of every run plays the same loops.
const std::optional<Frontend::SoundCatalogue>& ShippedSounds() {
    // The static keeps the first result, also an empty one, so a failed load is not tried again.
    static const std::optional<Frontend::SoundCatalogue> catalogue = Frontend::SoundCatalogue::LoadShipped();
    return catalogue;
}

AudioSource& LoopingSource(Engine::Engine& engine, Transform& parent, const std::shared_ptr<const AudioClip>& clip,
                           const std::shared_ptr<AudioMixerGroup>& group) {
    SceneObject& object = engine.CreateChild("engine-" + clip->name(), parent);
    auto* source = object.AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    // The loop starts silent and keeps running, as Update changes only volume and pitch and never
    // starts a source.
    source->SetVolume(0.0f);
    source->SetSpatialBlend(1.0f);
    if (group) source->SetOutputGroup(group);
    source->Play();
    return *source;
}
}  // namespace

EngineSound::~EngineSound() {
    // Another instance may have taken the pointer in its own Awake, so only the current holder
    // clears it.
    if (instance_ == this) instance_ = nullptr;
}

void EngineSound::DeclareFields(FieldList<EngineSound>& f) {
    f.Field("bicycle", &EngineSound::bicycle, "Freewheel and chain instead of an engine");
    f.Field("pitch", &EngineSound::pitch, "Base pitch", FieldRange{0.1f, 3.0f});
}

void EngineSound::Awake() {
    instance_ = this;
    if (engineRPMsounds.empty()) CreateSourcesFromShippedLoops();
}

void EngineSound::CreateSourcesFromShippedLoops() {
    const auto& catalogue = ShippedSounds();
    if (!catalogue) return;
    const auto group = catalogue->engineMixer ? catalogue->engineMixer->master() : nullptr;
    const auto& clips = bicycle ? catalogue->bicycle : catalogue->engineRpm;
    // Null clips are skipped and the later ones move down an index, which also shifts the engine
    // speed at which they are loudest.
    for (const auto& clip : clips)
        if (clip) engineRPMsounds.emplace_back(&LoopingSource(engine(), transform(), clip, group));
    if (!bicycle && catalogue->engineTurbine)
        turbine = &LoopingSource(engine(), transform(), catalogue->engineTurbine, group);
}

EngineSound::Voice EngineSound::VoiceOf(std::size_t index, std::size_t count) const {
    if (bicycle) {
        // The first source follows speed less acceleration: with RPMvalue 0.6, acceleration 0.2
        // and pitch 1 its volume is 0.35 and its pitch 1.1.
        if (index == 0) return {RPMvalue - acceleration - 0.05f, RPMvalue + pitch * 0.5f};
        return {acceleration, acceleration + pitch};
    }
    // Spreads the loops evenly over 0 to 1, with a single loop at 0 to avoid dividing by zero. Of
    // five loops, index 2 sits at 0.5; at RPMvalue 0.75 and pitch 1 it gets volume 0.75^4, about
    // 0.32, and pitch 1.25.
    const float position = count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
    return {std::pow(1.0f - std::fabs(RPMvalue - position), 4.0f), RPMvalue - position + pitch};
}

EngineSound::Voice EngineSound::TurbineVoice() const { return {RPMvalue * 0.5f + 0.5f, RPMvalue * 0.5f + 1.0f}; }

void EngineSound::Update() {
    const std::size_t count = engineRPMsounds.size();
    for (std::size_t i = 0; i < count; ++i) {
        AudioSource* source = engineRPMsounds[i].get();
        if (!source || (bicycle && i > 1)) continue;
        const Voice voice = VoiceOf(i, count);
        source->SetVolume(voice.volume);
        source->SetPitch(voice.pitch);
    }
    if (AudioSource* source = turbine.get(); source && !bicycle) {
        const Voice voice = TurbineVoice();
        source->SetVolume(voice.volume);
        source->SetPitch(voice.pitch);
    }
}

}  // namespace Vantoro::Gameplay::Bike
