/*
 * Stores a sound as a growable array of float samples and edits it in place. Sounds are usually
 * generated, mixed, closed into a loop and then normalized, because mixing and looping both change
 * the peak. Times in seconds are truncated to whole samples.
 */
#include "synth_signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vantoro::Tools::Synth {

SynthSignal::SynthSignal(float seconds)
    : samples_(static_cast<std::size_t>(std::max(0.0f, seconds) * SAMPLE_RATE), 0.0f) {}

SynthSignal SynthSignal::Generate(float seconds, const std::function<float(float, int)>& sample) {
    SynthSignal signal(seconds);
    for (int i = 0; i < signal.size(); ++i)
        signal.samples_[static_cast<std::size_t>(i)] = sample(static_cast<float>(i) / SAMPLE_RATE, i);
    return signal;
}

void SynthSignal::Mix(const SynthSignal& other, float atSeconds, float gain) {
    // A negative start time is moved to 0.
    const auto start = static_cast<std::size_t>(std::max(0.0f, atSeconds) * SAMPLE_RATE);
    if (samples_.size() < start + other.samples_.size()) samples_.resize(start + other.samples_.size(), 0.0f);
    for (std::size_t i = 0; i < other.samples_.size(); ++i) samples_[start + i] += other.samples_[i] * gain;
}

void SynthSignal::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // Silence is left alone, which also avoids dividing by zero.
    if (loudest <= 0.0f) return;
    for (float& s : samples_) s *= peak / loudest;
}

void SynthSignal::Declick(float fadeSeconds) {
    // Limited to half the sound so that the two fades never overlap.
    const int fade = std::min(static_cast<int>(fadeSeconds * SAMPLE_RATE), size() / 2);
    for (int i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        samples_[static_cast<std::size_t>(i)] *= w;
        samples_[samples_.size() - 1 - static_cast<std::size_t>(i)] *= w;
    }
}

void SynthSignal::WrapLoop(int loopSamples) {
    const auto loop = static_cast<std::size_t>(loopSamples);
    if (samples_.size() < loop) samples_.resize(loop, 0.0f);
    // The modulo folds a tail longer than the loop round more than once; loopSamples must be above
    // zero.
    for (std::size_t i = loop; i < samples_.size(); ++i) samples_[i % loop] += samples_[i];
    samples_.resize(loop);
}

void SynthSignal::CrossfadeLoop(int loopSamples, int fadeSamples) {
    const auto loop = static_cast<std::size_t>(loopSamples);
    // The fade shrinks to whatever lies past the loop end.
    const auto fade = std::min(static_cast<std::size_t>(fadeSamples), samples_.size() - std::min(samples_.size(), loop));
    for (std::size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade) * std::numbers::pi_v<float> * 0.5f;
        // At i = 0 the result is samples_[loop], the natural successor of the loop's last sample,
        // so playback runs on smoothly.
        samples_[i] = samples_[i] * std::sin(w) + samples_[loop + i] * std::cos(w);
    }
    samples_.resize(loop);
}

}  // namespace Vantoro::Tools::Synth
