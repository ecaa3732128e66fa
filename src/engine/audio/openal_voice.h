/*
 * Declares a voice that owns one source and shares the context its buffers live in.
 */
#pragma once
// A voice on an OpenAL source, placed relative to the listener.
#include <memory>

#include "engine/audio/audio_voice.h"
#include "engine/audio/openal_context.h"

namespace Vantoro::Engine {

class OpenAlVoice : public AudioVoice {
public:
    explicit OpenAlVoice(std::shared_ptr<OpenAlContext> context);
    ~OpenAlVoice() override;

    void SetClip(std::shared_ptr<const AudioClip> clip) override;
    void Apply(const Params& params) override;
    void Play() override;
    void Stop() override;
    void Pause() override;
    void UnPause() override;
    bool IsPlaying() const override;
    float Time() const override;
    void SetTime(float seconds) override;

private:
    // The raw OpenAL state, queried on each call, so a clip that ran out by itself is noticed.
    int State() const;

    std::shared_ptr<OpenAlContext> context_;
    // Must be held while its buffer is attached, because the context deletes buffers of freed
    // clips.
    std::shared_ptr<const AudioClip> clip_;
    unsigned source_ = 0;
};

}  // namespace Vantoro::Engine
