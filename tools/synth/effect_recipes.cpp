/*
 * Builds the game's effect sounds from a few synthetic instruments. A recipe starts from one
 * signal, mixes further layers into it at offsets in seconds, and passes the result through
 * Finished, which sets the peak level. Most recipes draw noise or random pitches and times from
 * the SynthRandom they are given, so adding or removing a draw also changes what later draws
 * return.
 */
#include "effect_recipes.h"

#include <cmath>

#include "synth_instruments.h"

namespace Vantoro::Tools::Synth {

namespace {
using I = SynthInstruments;
using Mode = SynthFilter::Mode;

// Normalizing comes last so that the peak holds for the signal as returned, after Declick has
// altered it. Because of this, the levels given to Mix set only the balance between layers, not
// the final loudness.
SynthSignal Finished(SynthSignal signal, float peak) {
    signal.Declick();
    signal.Normalize(peak);
    return signal;
}

// Notes played one after another, each `step` seconds apart, as bells.
SynthSignal Chime(const std::initializer_list<int>& notes, float step, float ring, float decay) {
    // Starts empty and relies on Mix to lengthen it as each bell is added. Steps are shorter than
    // the ring, so the bells overlap.
    SynthSignal chime(0.0f);
    float at = 0.0f;
    for (int note : notes) {
        chime.Mix(I::Bell(I::NoteHz(note), ring, decay), at);
        at += step;
    }
    return chime;
}
}  // namespace

SynthSignal EffectRecipes::UiClick(SynthRandom& random) { return Finished(I::Click(random, 1900.0f, 0.035f), 0.6f); }

SynthSignal EffectRecipes::UiClickBack(SynthRandom& random) {
    SynthSignal back = I::Click(random, 1300.0f, 0.04f);
    // The second click is lower than the first, 950 against 1300, so the pair falls in pitch; the
    // toggle sound rises instead.
    back.Mix(I::Click(random, 950.0f, 0.045f), 0.045f, 0.8f);
    return Finished(std::move(back), 0.6f);
}

SynthSignal EffectRecipes::UiClickToggle(SynthRandom& random) {
    SynthSignal toggle = I::Click(random, 1500.0f, 0.025f);
    toggle.Mix(I::Click(random, 2300.0f, 0.03f), 0.03f, 0.9f);
    return Finished(std::move(toggle), 0.6f);
}

SynthSignal EffectRecipes::UiPurchase(SynthRandom& random) {
    SynthSignal coin = Chime({83, 88}, 0.07f, 0.7f, 5.0f);
    coin.Mix(I::Noise(random, 0.05f, 60.0f, Mode::HighPass, 6000.0f, 6000.0f), 0.0f, 0.3f);
    return Finished(std::move(coin), 0.8f);
}

SynthSignal EffectRecipes::UiCantPurchase(SynthRandom& random) {
    SynthSignal buzz(0.0f);
    for (int i = 0; i < 2; ++i) {
        // A new filter for each pulse, so the second does not start with what the first left in
        // it.
        SynthFilter lowPass(Mode::LowPass, SynthSignal::SAMPLE_RATE);
        // Two falling tones of 0.13 s, the second starting at 0.15 s, which leaves a gap of 0.02 s
        // between them.
        const float hz = i == 0 ? 220.0f : 165.0f;
        buzz.Mix(SynthSignal::Generate(0.13f, [&](float t, int) {
                     // The sign of a sine gives a square wave; the low-pass then softens its hard
                     // edges.
                     const float square = std::sin(2.0f * 3.14159265f * hz * t) > 0.0f ? 1.0f : -1.0f;
                     return lowPass.Process(square, 1800.0f) * std::exp(-t * 8.0f);
                 }),
                 i * 0.15f);
    }
    return Finished(std::move(buzz), 0.6f);
}

SynthSignal EffectRecipes::BuyBike(SynthRandom& random) {
    // A two-stroke rev: firing pulses whose rate climbs and falls back.
    SynthFilter body(Mode::BandPass, SynthSignal::SAMPLE_RATE);
    SynthFilter tone(Mode::LowPass, SynthSignal::SAMPLE_RATE);
    // Kept outside the lambda and advanced by each sample. As the rate changes all the time,
    // working the phase out as hz * t would make it jump. The two filters carry their state from
    // sample to sample in the same way.
    float phase = 0.0f;
    return Finished(SynthSignal::Generate(1.4f, [&](float t, int) {
                        // Rises evenly to 1 at 0.6 s, then decays to about 0.14 at the end. The
                        // firing rate therefore goes from 35 to 130 Hz and back to about 48.
                        const float rev = t < 0.6f ? t / 0.6f : std::exp(-(t - 0.6f) * 2.5f);
                        const float hz = 35.0f + 95.0f * rev;
                        phase += hz / SynthSignal::SAMPLE_RATE;
                        // Jumps to 1 at each whole phase and dies to nearly 0 before the next,
                        // which gives one sharp pulse per cycle.
                        const float pulse = std::exp(-(phase - std::floor(phase)) * 9.0f);
                        const float raw = pulse + 0.25f * random.Bipolar();
                        const float shaped = std::tanh(3.0f * body.Process(raw, 300.0f + 900.0f * rev, 1.2f));
                        // The last factor stays at 1 until 1.15 s, then falls evenly to 0 at 1.4
                        // s, so the engine does not stop abruptly.
                        return tone.Process(shaped, 2500.0f) * std::min(1.0f, (1.4f - t) * 4.0f);
                    }),
                    0.85f);
}

SynthSignal EffectRecipes::BuyBicycle(SynthRandom& random) {
    SynthSignal ring = Chime({88, 88}, 0.22f, 0.9f, 3.0f);
    ring.Mix(I::Click(random, 3000.0f, 0.01f), 0.0f, 0.4f);
    // The clicks fall on the two bell strokes; this offset must match the step given to Chime.
    ring.Mix(I::Click(random, 3000.0f, 0.01f), 0.22f, 0.4f);
    return Finished(std::move(ring), 0.8f);
}

SynthSignal EffectRecipes::BuyHelmet(SynthRandom& random) {
    SynthSignal helmet = I::Noise(random, 0.25f, 10.0f, Mode::BandPass, 800.0f, 3000.0f, 1.0f);
    // The tone and the short noise both start at 0.22 s, just before the 0.25 s sweep ends, so
    // they sound as its closing knock.
    helmet.Mix(I::Sine(520.0f, 0.12f, 35.0f), 0.22f, 1.2f);
    helmet.Mix(I::Noise(random, 0.05f, 80.0f, Mode::BandPass, 1500.0f, 1500.0f, 2.0f), 0.22f, 0.8f);
    return Finished(std::move(helmet), 0.8f);
}

SynthSignal EffectRecipes::BuyCloth(SynthRandom& random) {
    // A zip: ticks running faster over a rustle.
    SynthSignal zip = I::Noise(random, 0.5f, 4.0f, Mode::BandPass, 1800.0f, 4000.0f, 0.6f);
    float at = 0.0f;
    for (int i = 0; i < 22; ++i) {
        zip.Mix(I::Noise(random, 0.006f, 400.0f, Mode::HighPass, 3000.0f, 3000.0f), at, 1.5f);
        // The gap shrinks from 0.03 s to about 0.011 s, and the last tick starts near 0.44 s,
        // inside the half-second rustle. Past 33 ticks the gap would turn negative and the ticks
        // would run backwards.
        at += 0.03f - i * 0.0009f;
    }
    return Finished(std::move(zip), 0.7f);
}

SynthSignal EffectRecipes::BuyParts(SynthRandom& random) {
    // A ratchet turned three times, then a spanner set down.
    SynthSignal parts(0.0f);
    // i % 3 repeats the pitches 2600, 2750 and 2900 for each turn. The last click starts at 0.36
    // s, which leaves a short pause before the bell at 0.45 s.
    for (int i = 0; i < 9; ++i) parts.Mix(I::Click(random, 2600.0f + 150.0f * (i % 3), 0.02f), i * 0.045f, 0.8f);
    parts.Mix(I::Bell(1250.0f, 0.5f, 7.0f), 0.45f, 0.7f);
    return Finished(std::move(parts), 0.8f);
}

SynthSignal EffectRecipes::GlassBreak(SynthRandom& random) {
    SynthSignal glass = I::Noise(random, 0.6f, 9.0f, Mode::HighPass, 2500.0f, 5000.0f);
    // Each onset is one draw scaled by another, which crowds the splinters towards the start and
    // leaves a few stragglers.
    for (int i = 0; i < 26; ++i)
        glass.Mix(I::Sine(random.Range(2500.0f, 7500.0f), random.Range(0.05f, 0.25f), random.Range(15.0f, 40.0f)),
                  random.Range(0.0f, 0.5f) * random.Unit(), random.Range(0.2f, 0.6f));
    return Finished(std::move(glass), 0.85f);
}

SynthSignal EffectRecipes::GlassCrack(SynthRandom& random) {
    SynthSignal crack = I::Noise(random, 0.06f, 70.0f, Mode::HighPass, 1800.0f, 4000.0f);
    // All four tones start within the first 0.05 s, so they merge with the noise into one crack
    // instead of a shower.
    for (int i = 0; i < 4; ++i)
        crack.Mix(I::Sine(random.Range(3000.0f, 6000.0f), 0.12f, 30.0f), random.Range(0.0f, 0.05f), 0.3f);
    return Finished(std::move(crack), 0.8f);
}

SynthSignal EffectRecipes::WoodCrack(SynthRandom& random) {
    // A board giving way: a dry snap, then the grain tearing.
    SynthSignal snap = I::Noise(random, 0.05f, 80.0f, Mode::BandPass, 2200.0f, 1400.0f, 1.2f);
    snap.Mix(I::Sine(380.0f, 0.09f, 40.0f), 0.0f, 0.5f);
    // The first click comes at 0.02 s. Each later one draws its own spacing, so the fifth lands
    // between 0.068 and 0.14 s and neighbours may swap places.
    for (int i = 0; i < 5; ++i)
        snap.Mix(I::Click(random, random.Range(900.0f, 1800.0f), 0.015f), 0.02f + i * random.Range(0.012f, 0.03f), 0.4f);
    return Finished(std::move(snap), 0.8f);
}

SynthSignal EffectRecipes::Debris(SynthRandom& random) {
    // Splinters and boards landing: a low crunch and a patter of knocks that thins out.
    SynthSignal rubble = I::Noise(random, 0.35f, 10.0f, Mode::LowPass, 1800.0f, 350.0f);
    rubble.Mix(I::Sine(110.0f, 0.2f, 18.0f), 0.0f, 0.7f);
    for (int i = 0; i < 14; ++i)
        rubble.Mix(I::Sine(random.Range(200.0f, 700.0f), 0.06f, 50.0f), 0.05f + random.Range(0.0f, 0.6f) * random.Unit(),
                   random.Range(0.15f, 0.4f));
    return Finished(std::move(rubble), 0.85f);
}

SynthSignal EffectRecipes::Explosion(SynthRandom& random) {
    SynthSignal blast = I::Noise(random, 2.2f, 2.2f, Mode::LowPass, 5000.0f, 150.0f, 0.6f);
    blast.Mix(I::Sine(70.0f, 1.2f, 3.5f, 30.0f), 0.0f, 1.2f);
    blast.Mix(I::Noise(random, 0.08f, 40.0f, Mode::HighPass, 1500.0f, 1500.0f), 0.0f, 0.7f);
    // The crackles start between 0.2 and 1.4 s, after the initial burst and well inside the 2.2 s
    // rumble.
    for (int i = 0; i < 12; ++i)
        blast.Mix(I::Noise(random, 0.05f, 60.0f, Mode::BandPass, 1200.0f, 800.0f, 1.0f), random.Range(0.2f, 1.4f),
                  random.Range(0.1f, 0.3f));
    return Finished(std::move(blast), 0.95f);
}

SynthSignal EffectRecipes::Death(SynthRandom& random, float weight) {
    SynthSignal thud = I::Sine(90.0f - 30.0f * weight, 0.35f, 14.0f, 45.0f);
    thud.Mix(I::Noise(random, 0.25f, 18.0f, Mode::LowPass, 1200.0f, 300.0f), 0.0f, 0.8f + weight);
    thud.Mix(I::Noise(random, 0.03f, 120.0f, Mode::BandPass, 2200.0f, 1800.0f, 1.5f), 0.01f, 0.3f + 0.5f * weight);
    return Finished(std::move(thud), 0.9f);
}

SynthSignal EffectRecipes::ImpactWood(SynthRandom& random) {
    SynthSignal knock = I::Sine(240.0f, 0.18f, 28.0f);
    // 610 is no whole multiple of 240, so the two tones sound like a knock and not like a note.
    knock.Mix(I::Sine(610.0f, 0.1f, 45.0f), 0.0f, 0.5f);
    knock.Mix(I::Noise(random, 0.03f, 90.0f, Mode::BandPass, 1500.0f, 900.0f), 0.0f, 0.6f);
    return Finished(std::move(knock), 0.8f);
}

SynthSignal EffectRecipes::ImpactMetal(SynthRandom& random) {
    SynthSignal clang = I::Bell(420.0f, 0.9f, 4.0f);
    clang.Mix(I::Noise(random, 0.03f, 90.0f, Mode::HighPass, 2500.0f, 2500.0f), 0.0f, 0.5f);
    return Finished(std::move(clang), 0.8f);
}

SynthSignal EffectRecipes::ImpactRock(SynthRandom& random) {
    SynthSignal rock = I::Noise(random, 0.3f, 16.0f, Mode::LowPass, 2500.0f, 400.0f);
    rock.Mix(I::Sine(75.0f, 0.25f, 16.0f), 0.0f, 0.8f);
    return Finished(std::move(rock), 0.8f);
}

// The bells start at 0, 0.08 and 0.16 s. The parameter has no name because nothing random is
// drawn.
SynthSignal EffectRecipes::Checkpoint(SynthRandom&) { return Finished(Chime({76, 81, 88}, 0.08f, 0.6f, 5.0f), 0.75f); }

SynthSignal EffectRecipes::Star(SynthRandom& random) {
    SynthSignal star = Chime({93, 97, 100}, 0.05f, 0.5f, 6.0f);
    star.Mix(I::Noise(random, 0.3f, 10.0f, Mode::HighPass, 8000.0f, 8000.0f), 0.0f, 0.15f);
    return Finished(std::move(star), 0.7f);
}

SynthSignal EffectRecipes::Finish(SynthRandom&) {
    SynthSignal fanfare = Chime({72, 76, 79, 84}, 0.12f, 1.0f, 2.5f);
    // The pad holds the first three chime notes 12 steps lower and enters at 0.36 s, together with
    // the fourth bell (3 × 0.12). A change to the chime's step needs the same change here.
    fanfare.Mix(I::Pad({I::NoteHz(60), I::NoteHz(64), I::NoteHz(67)}, 1.3f), 0.36f, 0.5f);
    return Finished(std::move(fanfare), 0.85f);
}

}  // namespace Vantoro::Tools::Synth
