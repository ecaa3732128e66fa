#pragma once
// The synthesizer's own seeded generator (xorshift64*): the same seed gives the same sounds on
// every machine and standard library, so the build can regenerate identical files.
#include <cstdint>

namespace Vantoro::Tools::Synth {

class SynthRandom {
public:
    explicit SynthRandom(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t Next();
    // Uniform in [0, 1).
    float Unit();
    float Range(float low, float high) { return low + (high - low) * Unit(); }
    float Bipolar() { return Range(-1.0f, 1.0f); }
    int Index(int count);

private:
    std::uint64_t state_;
};

}  // namespace Vantoro::Tools::Synth
