#pragma once
// OpenAL rendering into memory instead of a device (ALC_SOFT_loopback). It has no clock: sound
// advances only when Render is called, which makes rendered output exactly reproducible.
#include <memory>
#include <vector>

#include "engine/audio/openal_backend.h"

namespace Vantoro::Engine {

class OpenAlLoopbackBackend : public OpenAlBackend {
public:
    static constexpr int CHANNELS = 2;

    // Null (logged) when the OpenAL library lacks loopback support.
    static std::unique_ptr<OpenAlLoopbackBackend> Open(int sampleRate = 48000);

    std::string_view name() const override { return "openal-loopback"; }
    int sampleRate() const { return sampleRate_; }
    // `frames` stereo frames, interleaved left, right.
    std::vector<float> Render(int frames);

private:
    OpenAlLoopbackBackend(std::shared_ptr<OpenAlContext> context, int sampleRate, void* renderSamples)
        : OpenAlBackend(std::move(context)), sampleRate_(sampleRate), renderSamples_(renderSamples) {}

    int sampleRate_;
    void* renderSamples_;
};

}  // namespace Vantoro::Engine
