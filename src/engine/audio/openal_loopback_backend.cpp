/*
 * Builds an OpenAL device that renders into memory on request, using entry points looked up at run
 * time. Open fixes the output format through context attributes, and Render relies on that same
 * format when it sizes its buffer.
 */
#include "engine/audio/openal_loopback_backend.h"

#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/platform/log.h"

namespace Vantoro::Engine {

std::unique_ptr<OpenAlLoopbackBackend> OpenAlLoopbackBackend::Open(int sampleRate) {
    // The null device asks about the library itself, since no device is open yet.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Error("OpenAlLoopbackBackend::Open", "ALC_SOFT_loopback is not available");
        return nullptr;
    }
    auto openDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto renderSamples = alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
    ALCdevice* device = openDevice ? openDevice(nullptr) : nullptr;
    if (!device || !renderSamples) {
        Log::Error("OpenAlLoopbackBackend::Open", "cannot open a loopback device");
        return nullptr;
    }
    // Plain stereo panning with no limiter, so what is rendered is what the mix asked for.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate,
                                 ALC_HRTF_SOFT, ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                                 0};
    // Create takes over the device and closes it on failure, so this function has nothing left to
    // release.
    auto context = OpenAlContext::Create(device, attributes);
    if (!context) return nullptr;
    return std::unique_ptr<OpenAlLoopbackBackend>(
        new OpenAlLoopbackBackend(std::move(context), sampleRate, reinterpret_cast<void*>(renderSamples)));
}

std::vector<float> OpenAlLoopbackBackend::Render(int frames) {
    // One float per channel: 480 frames need 960 values. The count must match the stereo float
    // format requested in Open, because the renderer fills the array without knowing its size.
    std::vector<float> samples(static_cast<std::size_t>(frames) * CHANNELS);
    if (frames <= 0) return samples;
    context()->MakeCurrent();
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_)(context()->device(), samples.data(), frames);
    return samples;
}

}  // namespace Vantoro::Engine
