/*
 * Filters one sample per call, keeping two state values between calls, so each separate sound
 * needs its own filter object.
 */
#include "synth_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vantoro::Tools::Synth {

float SynthFilter::Process(float input, float cutoffHz, float resonance) {
    // Keeps tan below its pole at half the sample rate; at 44100 Hz the ceiling is 19845 Hz.
    const float nyquistSafe = std::clamp(cutoffHz, 10.0f, static_cast<float>(sampleRate_) * 0.45f);
    const float g = std::tan(std::numbers::pi_v<float> * nyquistSafe / static_cast<float>(sampleRate_));
    const float k = 1.0f / std::max(resonance, 0.05f);
    // Solves the feedback loop for the current sample, without a one-sample delay.
    const float high = (input - (k + g) * band_ - low_) / (1.0f + g * (g + k));
    const float bandOut = g * high + band_;
    const float lowOut = g * bandOut + low_;
    band_ = g * high + bandOut;
    low_ = g * bandOut + lowOut;
    switch (mode_) {
        case Mode::LowPass: return lowOut;
        case Mode::BandPass: return bandOut;
        case Mode::HighPass: return high;
    }
    return lowOut;
}

}  // namespace Vantoro::Tools::Synth
