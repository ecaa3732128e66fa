/*
 * Renders single notes and noise bursts from formulas evaluated sample by sample through
 * SynthSignal::Generate. Most tones compute their phase directly from time, while those with a
 * gliding pitch add it up step by step. Snare, hi-hat and click are assembled from the shared
 * Noise and Sine builders. Randomness comes only from the generator passed in, so the order of
 * calls affects the noise.
 */
#include "synth_instruments.h"

#include <cmath>
#include <numbers>

namespace Vantoro::Tools::Synth {

namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr float DT = 1.0f / SynthSignal::SAMPLE_RATE;

float Saw(float phase) { return 2.0f * (phase - std::floor(phase)) - 1.0f; }
}  // namespace

// MIDI note 69 is 440 Hz and 12 notes make an octave, so note 57 gives 220 Hz.
float SynthInstruments::NoteHz(int midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f); }

SynthSignal SynthInstruments::Sine(float hz, float seconds, float decayPerSecond, float endHz) {
    float phase = 0.0f;
    // An endHz of 0, the default, means no glide.
    const float glideTo = endHz > 0.0f ? endHz : hz;
    return SynthSignal::Generate(seconds, [&](float t, int) {
        // Glides by equal ratios: from 200 to 50 Hz the midpoint is 100. Both pitches must be
        // above zero.
        const float f = hz * std::pow(glideTo / hz, t / seconds);
        // Accumulating the phase keeps the wave continuous while f changes; sin(f * t) would bend
        // the pitch wrongly.
        phase += f * DT;
        return std::sin(TWO_PI * phase) * std::exp(-decayPerSecond * t);
    });
}

SynthSignal SynthInstruments::Pluck(float hz, float seconds) {
    return SynthSignal::Generate(seconds, [&](float t, int) {
        float sum = 0.0f;
        for (int n = 1; n <= 8; ++n)
            sum += std::sin(TWO_PI * hz * n * t) / n * std::exp(-t * (3.0f + 2.5f * n));
        // A 2.5 ms ramp, since eight harmonics starting at full level would click.
        return sum * std::min(1.0f, t * 400.0f);
    });
}

SynthSignal SynthInstruments::Bass(float hz, float seconds) {
    return SynthSignal::Generate(seconds, [&](float t, int) {
        const float body = std::sin(TWO_PI * hz * t) + 0.35f * std::sin(TWO_PI * 2.0f * hz * t) +
                           0.12f * std::sin(TWO_PI * 3.0f * hz * t);
        // Rises in about 8 ms and falls to zero over the last 25 ms, so back-to-back notes join
        // without clicks.
        const float envelope = std::min(1.0f, t * 120.0f) * std::exp(-t * 2.5f) *
                               std::min(1.0f, (seconds - t) * 40.0f);
        return body * envelope;
    });
}

SynthSignal SynthInstruments::Pad(const std::vector<float>& hz, float seconds) {
    SynthFilter lowPass(SynthFilter::Mode::LowPass, SynthSignal::SAMPLE_RATE);
    return SynthSignal::Generate(seconds, [&](float t, int) {
        float sum = 0.0f;
        for (float f : hz) sum += Saw(f * t * 0.997f) + Saw(f * t * 1.003f);
        const float envelope = std::min(1.0f, t / 0.4f) * std::min(1.0f, (seconds - t) / 0.5f);
        // Dividing by the number of saws keeps the level similar for any chord size; hz must hold
        // at least one note.
        return lowPass.Process(sum / static_cast<float>(hz.size() * 2), 900.0f + 500.0f * std::sin(t * 1.3f)) *
               envelope;
    });
}

SynthSignal SynthInstruments::Bell(float hz, float seconds, float decayPerSecond) {
    static constexpr float RATIOS[] = {1.0f, 2.76f, 5.40f, 8.93f};
    static constexpr float LEVELS[] = {1.0f, 0.6f, 0.35f, 0.2f};
    return SynthSignal::Generate(seconds, [&](float t, int) {
        float sum = 0.0f;
        for (int i = 0; i < 4; ++i)
            sum += LEVELS[i] * std::sin(TWO_PI * hz * RATIOS[i] * t) * std::exp(-decayPerSecond * (1.0f + i) * t);
        return sum * std::min(1.0f, t * 2000.0f);
    });
}

SynthSignal SynthInstruments::Kick(float seconds) {
    float phase = 0.0f;
    return SynthSignal::Generate(seconds, [&](float t, int) {
        // The pitch drops from 155 Hz towards 45 Hz, which gives the thump.
        phase += (45.0f + 110.0f * std::exp(-t * 30.0f)) * DT;
        return std::sin(TWO_PI * phase) * std::exp(-t * 9.0f);
    });
}

SynthSignal SynthInstruments::Snare(SynthRandom& random, float seconds) {
    SynthSignal snare = Noise(random, seconds, 18.0f, SynthFilter::Mode::BandPass, 3500.0f, 2500.0f, 0.8f);
    snare.Mix(Sine(185.0f, seconds, 25.0f), 0.0f, 0.5f);
    return snare;
}

SynthSignal SynthInstruments::HiHat(SynthRandom& random, float seconds) {
    return Noise(random, seconds, 60.0f, SynthFilter::Mode::HighPass, 7000.0f, 7000.0f);
}

SynthSignal SynthInstruments::Noise(SynthRandom& random, float seconds, float decayPerSecond, SynthFilter::Mode mode,
                                    float startHz, float endHz, float resonance) {
    SynthFilter filter(mode, SynthSignal::SAMPLE_RATE);
    return SynthSignal::Generate(seconds, [&](float t, int) {
        const float cutoff = startHz * std::pow(endHz / startHz, t / seconds);
        return filter.Process(random.Bipolar(), cutoff, resonance) * std::exp(-decayPerSecond * t);
    });
}

SynthSignal SynthInstruments::Click(SynthRandom& random, float hz, float seconds) {
    // Scaling the decay by length leaves every click at e^-5, under 1 percent, when it ends.
    SynthSignal click = Sine(hz, seconds, 5.0f / seconds);
    click.Mix(Noise(random, 0.004f, 600.0f, SynthFilter::Mode::HighPass, 4000.0f, 4000.0f), 0.0f, 0.6f);
    return click;
}

}  // namespace Vantoro::Tools::Synth
