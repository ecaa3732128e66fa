#pragma once
// No device at all: headless runs, and machines without a sound card. Voices keep time with the
// frame clock.
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/null_audio_voice.h"

namespace Vantoro::Engine {

class NullAudioBackend : public AudioBackend {
public:
    std::string_view name() const override { return "null"; }
    std::unique_ptr<AudioVoice> CreateVoice() override;
    void Update(float unscaledDeltaTime) override;

private:
    std::vector<std::weak_ptr<NullAudioVoice::State>> voices_;
};

}  // namespace Vantoro::Engine
