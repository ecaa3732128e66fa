/*
 * Advances one 64-bit state and derives floats and indices from its output.
 */
#include "synth_random.h"

namespace Vantoro::Tools::Synth {

std::uint64_t SynthRandom::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

// The top 24 bits fit a float exactly, so rounding cannot produce 1.0.
float SynthRandom::Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

int SynthRandom::Index(int count) { return count > 0 ? static_cast<int>(Next() % static_cast<std::uint64_t>(count)) : 0; }

}  // namespace Vantoro::Tools::Synth
