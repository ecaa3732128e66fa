#pragma once
// Every sound the game ships, by file name, in a fixed order. Each sound gets its own seed, so
// changing one recipe never changes the others.
#include <functional>
#include <string>
#include <vector>

#include "synth_random.h"
#include "synth_signal.h"

namespace Vantoro::Tools::Synth {

class SoundBank {
public:
    struct Entry {
        std::string fileName;
        std::function<SynthSignal(SynthRandom&)> make;
    };
    static const std::vector<Entry>& Entries();
    static SynthSignal Render(const Entry& entry, std::size_t index);
};

}  // namespace Vantoro::Tools::Synth
