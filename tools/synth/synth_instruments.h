#pragma once
// The building blocks every recipe uses: tones, plucks, bells, drums and shaped noise.
#include <vector>

#include "synth_filter.h"
#include "synth_random.h"
#include "synth_signal.h"

namespace Vantoro::Tools::Synth {

class SynthInstruments {
public:
    // A sine that dies away at `decayPerSecond` (e-folds per second), optionally gliding to `endHz`.
    static SynthSignal Sine(float hz, float seconds, float decayPerSecond, float endHz = 0.0f);
    // Bright string-like pluck: harmonics that fade faster the higher they are.
    static SynthSignal Pluck(float hz, float seconds);
    // Round bass note with a soft attack.
    static SynthSignal Bass(float hz, float seconds);
    // Slow detuned chord of saws behind a low-pass.
    static SynthSignal Pad(const std::vector<float>& hz, float seconds);
    // Inharmonic metal partials: bells, coins, chimes.
    static SynthSignal Bell(float hz, float seconds, float decayPerSecond);
    static SynthSignal Kick(float seconds = 0.35f);
    static SynthSignal Snare(SynthRandom& random, float seconds = 0.22f);
    static SynthSignal HiHat(SynthRandom& random, float seconds = 0.06f);
    // Noise through a filter whose cutoff glides from `startHz` to `endHz`, fading at `decayPerSecond`.
    static SynthSignal Noise(SynthRandom& random, float seconds, float decayPerSecond, SynthFilter::Mode mode,
                             float startHz, float endHz, float resonance = 0.7f);
    // A short bright transient with a pitched body: interface clicks and ticks.
    static SynthSignal Click(SynthRandom& random, float hz, float seconds);

    static float NoteHz(int midiNote);
};

}  // namespace Vantoro::Tools::Synth
