/*
 * Owns one OpenAL device and context, and uploads clips to buffers as voices ask for them. The
 * upload map is keyed by clip address but holds the clips weakly, so caching a buffer does not
 * keep its clip in memory. Buffers of freed clips are swept when a lookup misses, and the rest go
 * in the destructor.
 */
#include "engine/audio/openal_context.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/platform/log.h"

namespace Vantoro::Engine {

std::shared_ptr<OpenAlContext> OpenAlContext::Create(ALCdevice* device, const int* attributes) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        Log::Error("OpenAlContext::Create", "alcCreateContext failed (error {:#x})", alcGetError(device));
        alcCloseDevice(device);
        return nullptr;
    }
    std::shared_ptr<OpenAlContext> created(new OpenAlContext(device, context));
    created->MakeCurrent();
    // Sources are placed relative to the listener and attenuated by the engine itself.
    alDistanceModel(AL_NONE);
    return created;
}

OpenAlContext::~OpenAlContext() {
    // Buffer deletion acts on the current context, which may be another one by now.
    MakeCurrent();
    for (const auto& [key, upload] : uploads_) alDeleteBuffers(1, &upload.buffer);
    // A context must not be current when it is destroyed, and the device can close only after its
    // contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlContext::MakeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

unsigned OpenAlContext::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    MakeCurrent();
    auto it = uploads_.find(clip.get());
    // A new clip can be allocated at a freed clip's address, so a matching key is not enough. An
    // expired entry is swept below before its slot is reused, which keeps its buffer from leaking.
    if (it != uploads_.end() && it->second.clip.lock() == clip) return it->second.buffer;
    DropBuffersOfFreedClips();

    ALuint buffer = 0;
    // Clears any earlier error, so the check below reports only this upload.
    alGetError();
    alGenBuffers(1, &buffer);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip->samples().data(),
                 static_cast<ALsizei>(clip->samples().size() * sizeof(std::int16_t)), clip->sampleRate());
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::Error("OpenAlContext::BufferFor", "cannot upload {} (error {:#x})", clip->name(), error);
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    uploads_[clip.get()] = Upload{clip, buffer};
    return buffer;
}

void OpenAlContext::DropBuffersOfFreedClips() {
    // A voice keeps its clip alive, so a freed clip's buffer is attached to no source.
    std::erase_if(uploads_, [](const auto& entry) {
        if (!entry.second.clip.expired()) return false;
        alDeleteBuffers(1, &entry.second.buffer);
        return true;
    });
}

}  // namespace Vantoro::Engine
