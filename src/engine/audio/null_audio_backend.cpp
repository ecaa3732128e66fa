/*
 * Advances voice states by frame time in place of a device; they are held weakly, so a state
 * nobody else owns is dropped at the next Update.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>

namespace Vantoro::Engine {

std::unique_ptr<AudioVoice> NullAudioBackend::CreateVoice() {
    auto state = std::make_shared<NullAudioVoice::State>();
    voices_.push_back(state);
    return std::make_unique<NullAudioVoice>(std::move(state));
}

void NullAudioBackend::Update(float unscaledDeltaTime) {
    std::erase_if(voices_, [](const auto& voice) { return voice.expired(); });
    for (const auto& voice : voices_)
        if (auto state = voice.lock()) state->Advance(unscaledDeltaTime);
}

}  // namespace Vantoro::Engine
