/*
 * Generates a sine clip and measures loudness and pitch in interleaved stereo, where one channel's
 * samples sit two apart.
 */
#include "support/audio_test_signals.h"

#include <cmath>
#include <numbers>

namespace Vantoro::Tests {

// The peak is 0.5, so the RMS over whole periods is about 0.354.
std::shared_ptr<Engine::AudioClip> AudioTestSignals::Sine(const char* name, float hz, float seconds, int sampleRate) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / sampleRate);
    return Engine::AudioClip::FromFloat(name, sampleRate, 1, samples);
}

float AudioTestSignals::Rms(const std::vector<float>& stereo, int channel) {
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2, ++count)
        sum += static_cast<double>(stereo[i]) * stereo[i];
    // An empty buffer gives 0 instead of a division by zero.
    return count ? static_cast<float>(std::sqrt(sum / static_cast<double>(count))) : 0.0f;
}

float AudioTestSignals::Frequency(const std::vector<float>& stereo, int channel, int sampleRate) {
    int crossings = 0;
    // Starts at the second frame because each sample is compared with the one before it. A rise at
    // the very start is not counted, so one second of a 440 Hz sine from zero gives 439.
    for (std::size_t i = static_cast<std::size_t>(channel) + 2; i < stereo.size(); i += 2)
        if (stereo[i - 2] < 0.0f && stereo[i] >= 0.0f) ++crossings;
    const float seconds = static_cast<float>(stereo.size() / 2) / static_cast<float>(sampleRate);
    return static_cast<float>(crossings) / seconds;
}

}  // namespace Vantoro::Tests
