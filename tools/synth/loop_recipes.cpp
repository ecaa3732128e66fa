/*
 * Builds the looping sounds by handing a per-sample lambda to Loop, which renders a little more
 * than one loop, blends the surplus into the start and then sets the peak. Filters are created
 * outside the lambda because they carry state from one sample to the next. Slow modulations are
 * paired with a loop length that holds a whole or nearly whole number of their cycles, so a change
 * to either means checking the other.
 */
#include "loop_recipes.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "synth_instruments.h"

namespace Vantoro::Tools::Synth {

namespace {
using Mode = SynthFilter::Mode;
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr int FADE_SAMPLES = SynthSignal::SAMPLE_RATE / 10;

// Renders `loopSeconds` plus the crossfade's worth and closes the loop.
SynthSignal Loop(float loopSeconds, float peak, const std::function<float(float, int)>& sample) {
    const int loopSamples = static_cast<int>(loopSeconds * SynthSignal::SAMPLE_RATE);
    // Sample counts are truncated, so the extra 0.01 s makes sure that a full fade of 4410 samples
    // lies past the loop end.
    SynthSignal loop = SynthSignal::Generate(loopSeconds + static_cast<float>(FADE_SAMPLES) / SynthSignal::SAMPLE_RATE +
                                                 0.01f, sample);
    // Blending changes the samples at the start and can move the loudest one, so normalizing has
    // to follow it.
    loop.CrossfadeLoop(loopSamples, FADE_SAMPLES);
    loop.Normalize(peak);
    return loop;
}

// Ticks at `perSecond`, each a short filtered click with a little random strength.
float TickTrain(SynthRandom& random, float t, float perSecond, float decay, std::vector<float>& strengths) {
    // At 14 ticks a second and t = 0.5 the position is 7.0: tick 7 has just begun, since is 0 and
    // the envelope is at its full height. The modulo gives the fade tail the same strengths as the
    // loop start, provided the table holds one entry per tick in the loop.
    const float position = t * perSecond;
    const auto index = static_cast<std::size_t>(position) % strengths.size();
    const float since = (position - std::floor(position)) / perSecond;
    return strengths[index] * std::exp(-since * decay) * random.Bipolar();
}
}  // namespace

SynthSignal LoopRecipes::EngineRpm(SynthRandom& random, float level) {
    // A whole number of firing periods per loop keeps the pulses in phase across the seam.
    const float firingHz = 28.0f + 90.0f * level;
    // Cut to whole samples so that each pulse begins exactly on one: level 0 gives 44100 / 28 =
    // 1575, level 1 gives 44100 / 118, cut to 373.
    const int periodSamples = static_cast<int>(SynthSignal::SAMPLE_RATE / firingHz);
    // Kept even because the rumble below spans two firings per cycle, and an odd count would flip
    // its sign at the seam. Level 0 gives 2 * round(16.8) = 34.
    const int firings = 2 * static_cast<int>(std::round(firingHz * 0.6f));
    const float loopSeconds = static_cast<float>(periodSamples * firings) / SynthSignal::SAMPLE_RATE;
    std::vector<float> strength(static_cast<std::size_t>(firings));
    for (float& s : strength) s = random.Range(0.85f, 1.15f);
    SynthFilter body(Mode::BandPass, SynthSignal::SAMPLE_RATE);
    SynthFilter exhaust(Mode::LowPass, SynthSignal::SAMPLE_RATE);
    const float period = static_cast<float>(periodSamples) / SynthSignal::SAMPLE_RATE;
    return Loop(loopSeconds, 0.8f, [&](float t, int i) {
        const int firing = (i / periodSamples) % firings;
        const float since = static_cast<float>(i % periodSamples) / SynthSignal::SAMPLE_RATE;
        const float pulse = strength[static_cast<std::size_t>(firing)] * std::exp(-since / (period * 0.18f));
        const float rumble = std::sin(TWO_PI * t / period * 0.5f) * 0.3f;  // the four-stroke half-order
        const float raw = pulse + rumble + 0.08f * random.Bipolar();
        const float resonant = body.Process(raw, 180.0f + 500.0f * level, 1.5f);
        // The tanh rounds off peaks and bounds the output to -1..1 however strongly the body
        // filter resonates.
        return std::tanh(2.5f * exhaust.Process(raw * 0.6f + resonant, 1200.0f + 2500.0f * level));
    });
}

SynthSignal LoopRecipes::Turbine(SynthRandom& random) {
    SynthFilter hiss(Mode::BandPass, SynthSignal::SAMPLE_RATE);
    return Loop(2.0f, 0.5f, [&](float t, int) {
        const float wobble = 1.0f + 0.004f * std::sin(TWO_PI * 1.5f * t);
        const float whine = std::sin(TWO_PI * 1850.0f * wobble * t) + 0.3f * std::sin(TWO_PI * 3700.0f * wobble * t);
        return 0.5f * whine + hiss.Process(random.Bipolar(), 3200.0f, 2.0f);
    });
}

SynthSignal LoopRecipes::BicycleFreewheel(SynthRandom& random) {
    // One strength for each of the 14 ticks in the 1 s loop; a new rate or length needs a new
    // table size.
    std::vector<float> strengths(14);
    for (float& s : strengths) s = random.Range(0.7f, 1.0f);
    SynthFilter tick(Mode::BandPass, SynthSignal::SAMPLE_RATE);
    SynthFilter roll(Mode::LowPass, SynthSignal::SAMPLE_RATE);
    return Loop(1.0f, 0.6f, [&](float t, int) {
        const float ticks = tick.Process(TickTrain(random, t, 14.0f, 900.0f, strengths), 4200.0f, 3.0f);
        return 2.0f * ticks + 0.4f * roll.Process(random.Bipolar(), 350.0f);
    });
}

SynthSignal LoopRecipes::BicycleChain(SynthRandom& random) {
    std::vector<float> strengths(80);
    for (float& s : strengths) s = random.Range(0.3f, 1.0f);
    SynthFilter rattle(Mode::BandPass, SynthSignal::SAMPLE_RATE);
    SynthFilter whirr(Mode::BandPass, SynthSignal::SAMPLE_RATE);
    return Loop(2.0f, 0.6f, [&](float t, int) {
        // Swings between 0.2 and 1.0, making 3 strokes in the 2 s loop.
        const float stroke = 0.6f + 0.4f * std::sin(TWO_PI * 1.5f * t);  // one push per pedal
        const float links = rattle.Process(TickTrain(random, t, 40.0f, 500.0f, strengths), 2600.0f, 2.0f);
        return stroke * (links + 0.5f * whirr.Process(random.Bipolar(), 900.0f, 1.0f));
    });
}

SynthSignal LoopRecipes::Skid(SynthRandom& random) {
    SynthFilter squeal(Mode::BandPass, SynthSignal::SAMPLE_RATE);
    SynthFilter gravel(Mode::LowPass, SynthSignal::SAMPLE_RATE);
    return Loop(1.5f, 0.7f, [&](float t, int) {
        // Moves the squeal between about 1070 and 1230 Hz; in 1.5 s the sines make 3 and about 11
        // cycles.
        const float wander = 1.0f + 0.05f * std::sin(TWO_PI * 2.0f * t) + 0.02f * std::sin(TWO_PI * 7.33f * t);
        const float tonal = squeal.Process(random.Bipolar(), 1150.0f * wander, 6.0f);
        return tonal + 0.6f * gravel.Process(random.Bipolar(), 1800.0f);
    });
}

SynthSignal LoopRecipes::Boost(SynthRandom& random) {
    SynthFilter rush(Mode::LowPass, SynthSignal::SAMPLE_RATE);
    SynthFilter hiss(Mode::HighPass, SynthSignal::SAMPLE_RATE);
    return Loop(2.0f, 0.8f, [&](float t, int) {
        const float flutter = 1.0f + 0.15f * std::sin(TWO_PI * 9.0f * t);
        return rush.Process(random.Bipolar(), 2200.0f * flutter, 0.9f) + 0.25f * hiss.Process(random.Bipolar(), 6000.0f) +
               0.4f * std::sin(TWO_PI * 55.0f * t);
    });
}

}  // namespace Vantoro::Tools::Synth
