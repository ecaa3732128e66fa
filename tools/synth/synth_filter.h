#pragma once
// A state-variable filter (topology-preserving form): stable while its cutoff moves every sample,
// which sweeps, squeals and engine resonances need.
namespace Vantoro::Tools::Synth {

class SynthFilter {
public:
    enum class Mode { LowPass, BandPass, HighPass };

    SynthFilter(Mode mode, int sampleRate) : mode_(mode), sampleRate_(sampleRate) {}
    // `resonance` 0.5 is gentle; higher rings longer at the cutoff.
    float Process(float input, float cutoffHz, float resonance = 0.7f);

private:
    Mode mode_;
    int sampleRate_;
    float low_ = 0.0f;
    float band_ = 0.0f;
};

}  // namespace Vantoro::Tools::Synth
