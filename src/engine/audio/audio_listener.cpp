/*
 * Keeps the component in the audio system's listener list while it is enabled; without an audio
 * system, nothing happens.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {

void AudioListener::OnEnable() {
    if (auto* audio = engine().GetSubsystem<AudioSystem>()) audio->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (auto* audio = engine().GetSubsystem<AudioSystem>()) audio->RemoveListener(*this);
}

}  // namespace Vantoro::Engine
