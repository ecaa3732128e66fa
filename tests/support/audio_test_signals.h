#pragma once
// Test signals and measurements of rendered audio.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Vantoro::Tests {

class AudioTestSignals {
public:
    static std::shared_ptr<Engine::AudioClip> Sine(const char* name, float hz, float seconds, int sampleRate = 48000);
    // Root mean square of one channel of interleaved stereo (0 left, 1 right).
    static float Rms(const std::vector<float>& stereo, int channel);
    // Frequency from upward zero crossings of one channel.
    static float Frequency(const std::vector<float>& stereo, int channel, int sampleRate);
};

}  // namespace Vantoro::Tests
