/*
 * Opens the default sound device, wraps it in a context and shares that context with the voices it
 * creates.
 */
#include "engine/audio/openal_backend.h"

#include <AL/alc.h>

#include "engine/audio/openal_voice.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine {

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Warning("OpenAlBackend::OpenDevice", "no sound device could be opened");
        return nullptr;
    }
    auto context = OpenAlContext::Create(device, nullptr);
    // Create has already closed the device on this path, so closing it here would close it twice.
    if (!context) return nullptr;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(context)));
}

std::unique_ptr<AudioVoice> OpenAlBackend::CreateVoice() { return std::make_unique<OpenAlVoice>(context_); }

}  // namespace Vantoro::Engine
