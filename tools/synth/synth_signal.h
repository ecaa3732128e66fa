#pragma once
// A mono sound being built: mixing, normalising and turning a rendering into a clean loop.
#include <functional>
#include <vector>

namespace Vantoro::Tools::Synth {

class SynthSignal {
public:
    static constexpr int SAMPLE_RATE = 44100;

    explicit SynthSignal(float seconds);
    // Fills `seconds` of sound from f(t, sampleIndex).
    static SynthSignal Generate(float seconds, const std::function<float(float, int)>& sample);

    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }
    int size() const { return static_cast<int>(samples_.size()); }
    float seconds() const { return static_cast<float>(samples_.size()) / SAMPLE_RATE; }

    // Adds `other` starting at `atSeconds`, growing this signal when it runs past the end.
    void Mix(const SynthSignal& other, float atSeconds, float gain = 1.0f);
    // Scales so the loudest sample reaches `peak`.
    void Normalize(float peak);
    // Short fades at both ends so one-shots start and stop without a click.
    void Declick(float fadeSeconds = 0.003f);
    // Keeps the first `loopSamples` and folds everything after them back onto the start: exact
    // for material that repeats (music whose last notes ring into the next bar).
    void WrapLoop(int loopSamples);
    // Keeps `loopSamples` and blends the material past the loop end into the start over
    // `fadeSamples` (equal power), so noisy and filtered loops join without a seam.
    void CrossfadeLoop(int loopSamples, int fadeSamples);

private:
    std::vector<float> samples_;
};

}  // namespace Vantoro::Tools::Synth
