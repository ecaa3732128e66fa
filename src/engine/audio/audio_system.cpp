/*
 * Picks a backend, tracks enabled sources, listeners and mixers, and runs the audio step of each
 * frame. Sources and listeners join and leave through their enable and disable hooks; mixers are
 * added by a call and drop out once nothing owns them. LateFrame ties these together, ending with
 * the backend.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/openal_backend.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {

namespace {
// Clears refs to destroyed objects along the way, so the list does not gather stale entries.
template <typename T>
void RemoveWithDead(std::vector<Ref<T>>& refs, const T* item) {
    std::erase_if(refs, [&](const Ref<T>& ref) { return !ref || ref.get() == item; });
}
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

std::unique_ptr<AudioSystem> AudioSystem::ForRun(bool headless) {
    if (!headless)
        if (auto device = OpenAlBackend::OpenDevice()) return std::make_unique<AudioSystem>(std::move(device));
    static bool fallbackLogged = false;
    if (!headless && !fallbackLogged) {
        fallbackLogged = true;
        Log::Warning("AudioSystem::ForRun", "no sound device; the game runs without sound");
    }
    return std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
}

AudioSystem& AudioSystem::Install(Engine& engine) {
    if (auto* existing = engine.GetSubsystem<AudioSystem>()) return *existing;
    return engine.AddSubsystem(ForRun(engine.config().headless));
}

void AudioSystem::Register(AudioSource& source) {
    // The check keeps a source from being listed twice, as it has only one slot index.
    if (!sources_.Contains(source)) sources_.Add(source);
}

void AudioSystem::Unregister(AudioSource& source) { sources_.Remove(source); }

void AudioSystem::AddListener(AudioListener& listener) {
    // Removing it first moves a listener that is already listed to the back, where listener()
    // looks first.
    RemoveWithDead(listeners_, &listener);
    listeners_.emplace_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) { RemoveWithDead(listeners_, &listener); }

AudioSpatializer::Listener AudioSystem::listener() const {
    // Searched from the newest, so when that one is disabled the one enabled before it takes over.
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
        if (AudioListener* current = it->get())
            return {current->transform().position(), current->transform().rotation()};
    return {};
}

void AudioSystem::AddMixer(const std::shared_ptr<AudioMixer>& mixer) {
    // Expired entries are erased only here; until then LateFrame skips them.
    std::erase_if(mixers_, [](const auto& known) { return known.expired(); });
    const bool known = std::any_of(mixers_.begin(), mixers_.end(),
                                   [&](const auto& existing) { return existing.lock() == mixer; });
    if (!known) mixers_.push_back(mixer);
}

void AudioSystem::LateFrame(float dt, float unscaledDt) {
    // Mixers go first because Refresh reads the group gains; updating them later would leave the
    // sources a frame behind.
    for (const auto& weak : mixers_)
        if (auto mixer = weak.lock()) mixer->Update(unscaledDt);
    const auto currentListener = listener();
    for (AudioSource* source : sources_) source->Refresh(currentListener);
    backend_->Update(unscaledDt);
}

}  // namespace Vantoro::Engine
