/*
 * Declares static recipes that take the caller's random generator by reference and return a
 * SynthSignal by value, with no state kept in the class. The recipes that need nothing but the
 * generator share one signature, which lets the sound bank store them directly as its make
 * functions. Death also takes a weight, so the bank wraps it in lambdas that fix the weight at
 * 0.2, 0.6 and 1.0 for three separate files.
 */
#pragma once
// One-shot effects: interface, shop, destruction, crashes and props.
#include "synth_random.h"
#include "synth_signal.h"

namespace Vantoro::Tools::Synth {

class EffectRecipes {
public:
    static SynthSignal UiClick(SynthRandom& random);
    static SynthSignal UiClickBack(SynthRandom& random);
    static SynthSignal UiClickToggle(SynthRandom& random);
    static SynthSignal UiPurchase(SynthRandom& random);
    static SynthSignal UiCantPurchase(SynthRandom& random);
    static SynthSignal BuyBike(SynthRandom& random);
    static SynthSignal BuyBicycle(SynthRandom& random);
    static SynthSignal BuyHelmet(SynthRandom& random);
    static SynthSignal BuyCloth(SynthRandom& random);
    static SynthSignal BuyParts(SynthRandom& random);
    static SynthSignal GlassBreak(SynthRandom& random);
    static SynthSignal GlassCrack(SynthRandom& random);
    static SynthSignal WoodCrack(SynthRandom& random);
    static SynthSignal Debris(SynthRandom& random);
    static SynthSignal Explosion(SynthRandom& random);
    // A body hitting the ground; `weight` 0..1 from a light knock to a heavy crunch.
    static SynthSignal Death(SynthRandom& random, float weight);
    static SynthSignal ImpactWood(SynthRandom& random);
    static SynthSignal ImpactMetal(SynthRandom& random);
    static SynthSignal ImpactRock(SynthRandom& random);
    static SynthSignal Checkpoint(SynthRandom& random);
    static SynthSignal Star(SynthRandom& random);
    static SynthSignal Finish(SynthRandom& random);
};

}  // namespace Vantoro::Tools::Synth
