/*
 * Composes music by mixing short instrument notes into one long signal, bar by bar. Compose walks
 * the bars of an Arrangement, picks the chord for each and lets the helpers add pad, bass, drums
 * and melody at that bar's start time. Notes may ring past the last bar, and the final wrap folds
 * them onto the opening.
 */
#include "music_composer.h"

#include <array>
#include <vector>

#include "synth_instruments.h"

namespace Vantoro::Tools::Synth {

namespace {
using I = SynthInstruments;

struct Arrangement {
    float beatSeconds;
    // Reused in turn when there are more bars than chords, so the list must not be empty.
    std::vector<std::array<int, 3>> chords;  // one per bar, MIDI notes of a triad
    int bars;
    bool drivingDrums;
};

std::vector<float> Frequencies(const std::array<int, 3>& chord, int octaveShift) {
    std::vector<float> hz;
    for (int note : chord) hz.push_back(I::NoteHz(note + 12 * octaveShift));
    return hz;
}

void AddDrums(SynthSignal& song, SynthRandom& random, const Arrangement& a, float barStart) {
    for (int beat = 0; beat < 4; ++beat) {
        const float at = barStart + beat * a.beatSeconds;
        // Beats 0 and 2 get a strong kick; the driving style adds a weaker one under the snare on
        // beats 1 and 3.
        if (beat % 2 == 0 || a.drivingDrums) song.Mix(I::Kick(), at, beat % 2 == 0 ? 0.9f : 0.5f);
        if (beat % 2 == 1) song.Mix(I::Snare(random), at, a.drivingDrums ? 0.45f : 0.25f);
        song.Mix(I::HiHat(random), at + a.beatSeconds * 0.5f, 0.18f);
        if (a.drivingDrums) song.Mix(I::HiHat(random), at, 0.1f);
    }
}

void AddBassAndPad(SynthSignal& song, const Arrangement& a, const std::array<int, 3>& chord, float barStart) {
    // The pad lasts 4.2 beats, so it overlaps the next bar's chord by 0.2 beats while it fades.
    song.Mix(I::Pad(Frequencies(chord, 0), a.beatSeconds * 4.2f), barStart, 0.22f);
    const float root = I::NoteHz(chord[0] - 24);
    // With 8 notes, n = 3 and n = 7 play 1.5 times the root, a fifth above: 82.5 Hz over a 55 Hz
    // root.
    const int notes = a.drivingDrums ? 8 : 4;
    const float step = a.beatSeconds * 4.0f / notes;
    for (int n = 0; n < notes; ++n)
        song.Mix(I::Bass(n % 4 == 3 && a.drivingDrums ? root * 1.5f : root, step * 0.95f), barStart + n * step, 0.5f);
}

// A melody of chord tones with passing steps, in eighths; every fourth bar answers the first.
void AddMelody(SynthSignal& song, SynthRandom& random, const Arrangement& a, const std::array<int, 3>& chord,
               float barStart, int bar) {
    const float step = a.beatSeconds * 0.5f;
    // Seeded by the bar's place in a group of four, so with four chords bars 2, 6 and 10 play the
    // same notes; the shared generator only varies their loudness.
    SynthRandom phrase(static_cast<std::uint64_t>(bar % 4 + 1) * 7919u + (a.drivingDrums ? 1u : 2u));
    for (int n = 0; n < 8; ++n) {
        // The draw comes first and so is used up on each step, though only the off-beat eighths
        // can become rests.
        if (phrase.Unit() < 0.3f && n % 2 == 1) continue;
        const int tone = chord[static_cast<std::size_t>(phrase.Index(3))] + 12 + (phrase.Unit() < 0.2f ? 2 : 0);
        song.Mix(I::Pluck(I::NoteHz(tone), step * 2.5f), barStart + n * step, 0.28f + 0.04f * random.Unit());
    }
}

SynthSignal Compose(SynthRandom& random, const Arrangement& a) {
    const float barSeconds = a.beatSeconds * 4.0f;
    SynthSignal song(barSeconds * a.bars);
    for (int bar = 0; bar < a.bars; ++bar) {
        const auto& chord = a.chords[static_cast<std::size_t>(bar) % a.chords.size()];
        const float barStart = bar * barSeconds;
        AddBassAndPad(song, a, chord, barStart);
        if (bar > 0) AddDrums(song, random, a, barStart);  // the first bar leads in without drums
        if (bar >= 2) AddMelody(song, random, a, chord, barStart, bar);
    }
    // Wrapping adds the tail to the start and can raise the peak, so it comes before normalizing.
    song.WrapLoop(static_cast<int>(barSeconds * a.bars * SynthSignal::SAMPLE_RATE));
    song.Normalize(0.8f);
    return song;
}
}  // namespace

SynthSignal MusicComposer::RideTrack(SynthRandom& random) {
    // A minor, F, C, G at 120 beats a minute: 12 bars, 24 seconds.
    return Compose(random, {0.5f, {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}, 12, true});
}

SynthSignal MusicComposer::MenuTrack(SynthRandom& random) {
    // C, G, A minor, F at 100 beats a minute: 10 bars, 24 seconds.
    return Compose(random, {0.6f, {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}, 10, false});
}

}  // namespace Vantoro::Tools::Synth
