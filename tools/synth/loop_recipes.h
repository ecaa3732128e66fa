#pragma once
// Seamless loops played continuously and re-pitched by the game: the motorbike engine at several
// speeds, its turbine whine, the bicycle, tyre skid and boost.
#include "synth_random.h"
#include "synth_signal.h"

namespace Vantoro::Tools::Synth {

class LoopRecipes {
public:
    // Engine speed `level` 0 (idle) .. 1 (flat out); each loop is natural at pitch 1.
    static SynthSignal EngineRpm(SynthRandom& random, float level);
    static SynthSignal Turbine(SynthRandom& random);
    // Coasting: freewheel pawls ticking over tyre roll.
    static SynthSignal BicycleFreewheel(SynthRandom& random);
    // Pedalling: chain running over the sprockets.
    static SynthSignal BicycleChain(SynthRandom& random);
    static SynthSignal Skid(SynthRandom& random);
    static SynthSignal Boost(SynthRandom& random);
};

}  // namespace Vantoro::Tools::Synth
