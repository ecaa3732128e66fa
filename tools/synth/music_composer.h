#pragma once
// The two music loops: a driving minor-key track for riding and a brighter, calmer one for the
// menus. Both are whole bars long and wrap their ringing tails onto the start, so they loop clean.
#include "synth_random.h"
#include "synth_signal.h"

namespace Vantoro::Tools::Synth {

class MusicComposer {
public:
    static SynthSignal RideTrack(SynthRandom& random);
    static SynthSignal MenuTrack(SynthRandom& random);
};

}  // namespace Vantoro::Tools::Synth
