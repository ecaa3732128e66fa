#pragma once
// Where sound goes: the sound device, an in-process renderer (tests) or nowhere (headless).
#include <memory>
#include <string_view>

#include "engine/audio/audio_voice.h"

namespace Vantoro::Engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;
    virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
    // Once per frame with the unscaled frame time, after every voice got its parameters.
    virtual void Update(float unscaledDeltaTime) {}
};

}  // namespace Vantoro::Engine
