#pragma once
// 16-bit PCM WAV encoding of a mono signal.
#include <string>

#include "synth_signal.h"

namespace Vantoro::Tools::Synth {

class WavWriter {
public:
    static std::string Encode(const SynthSignal& signal);
};

}  // namespace Vantoro::Tools::Synth
