#pragma once
// Sound through OpenAL Soft: the sound device, or (in the loopback subclass) an in-process renderer.
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/openal_context.h"

namespace Vantoro::Engine {

class OpenAlBackend : public AudioBackend {
public:
    // The default sound device; null (with the reason logged) when there is none.
    static std::unique_ptr<OpenAlBackend> OpenDevice();

    std::string_view name() const override { return "openal"; }
    std::unique_ptr<AudioVoice> CreateVoice() override;

protected:
    explicit OpenAlBackend(std::shared_ptr<OpenAlContext> context) : context_(std::move(context)) {}
    const std::shared_ptr<OpenAlContext>& context() const { return context_; }

private:
    std::shared_ptr<OpenAlContext> context_;
};

}  // namespace Vantoro::Engine
