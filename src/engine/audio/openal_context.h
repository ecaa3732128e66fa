#pragma once
// An OpenAL device with its context and the buffers uploaded to it. Voices share it, so it lives
// until the last voice made from it is gone, whatever order the game tears things down in.
#include <map>
#include <memory>

#include "engine/audio/audio_clip.h"

// OpenAL Soft's own tags for its opaque handles, so this header needs no OpenAL include.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace Vantoro::Engine {

class OpenAlContext {
public:
    // Takes ownership of an opened device; null (and the device closed) when no context can be made.
    static std::shared_ptr<OpenAlContext> Create(ALCdevice_struct* device, const int* attributes);
    ~OpenAlContext();
    OpenAlContext(const OpenAlContext&) = delete;
    OpenAlContext& operator=(const OpenAlContext&) = delete;

    ALCdevice_struct* device() const { return device_; }
    // Several contexts may exist (tests); every call into OpenAL goes through the current one.
    void MakeCurrent() const;
    // The buffer holding `clip`, uploaded on first use; 0 when the upload failed.
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);

private:
    OpenAlContext(ALCdevice_struct* device, ALCcontext_struct* context) : device_(device), context_(context) {}
    void DropBuffersOfFreedClips();

    struct Upload {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };
    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    std::map<const AudioClip*, Upload> uploads_;
};

}  // namespace Vantoro::Engine
