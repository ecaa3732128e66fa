#pragma once
// The engine's audio service. After all late updates it advances mixer snapshots, follows the
// listener, pushes every enabled source's mix to its voice and lets the backend run.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_spatializer.h"
#include "engine/scene/ref.h"
#include "engine/scene/subsystem.h"
#include "engine/util/slot_list.h"

namespace Vantoro::Engine {

class AudioListener;
class AudioSource;
class Engine;

class AudioSystem : public Subsystem {
public:
    SubsystemSlot slot() const override { return SubsystemSlot::Audio; }
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    // Headless runs get the null backend; otherwise the sound device, or the null backend (logged
    // once per process) when no device opens, so the game never fails to start for want of one.
    static std::unique_ptr<AudioSystem> ForRun(bool headless);
    // The engine's audio system, added (for the engine's configuration) when it has none yet.
    // Call it at start-up, not from inside a frame.
    static AudioSystem& Install(Engine& engine);

    AudioBackend& backend() { return *backend_; }

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    AudioSpatializer::Listener listener() const;

    // Mixers are advanced by the system while it knows them; it keeps them only weakly.
    void AddMixer(const std::shared_ptr<AudioMixer>& mixer);

    void LateFrame(float dt, float unscaledDt) override;

private:
    std::unique_ptr<AudioBackend> backend_;
    // Joined on enable and left on disable (which every destruction passes through).
    SlotList<AudioSource, &AudioSource::audioSlot_> sources_;
    std::vector<Ref<AudioListener>> listeners_;
    std::vector<std::weak_ptr<AudioMixer>> mixers_;
};

}  // namespace Vantoro::Engine
