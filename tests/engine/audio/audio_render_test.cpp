// Rendered output of the audio layer on the loopback backend: what the player would hear.
#include <gtest/gtest.h>

#include "support/audio_test_signals.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/openal_loopback_backend.h"
#include "engine/scene/engine.h"

namespace Vantoro::Tests {
namespace {

using namespace Vantoro::Engine;

constexpr int RATE = 48000;
constexpr float FRAME = 1.0f / 30.0f;
// 48000 / 30 = 1600 divides evenly, so game time and rendered sound advance by the same amount and
// do not drift apart over many frames.
constexpr int FRAME_SAMPLES = RATE / 30;

// Wires a headless engine to a backend that returns its samples to the test. The audio system owns
// the backend; the fixture keeps a plain pointer for rendering, which is valid as long as the
// engine holds that system.
class LoopbackAudio : public ::testing::Test {
protected:
    LoopbackAudio() {
        auto backend = OpenAlLoopbackBackend::Open(RATE);
        // The pointer must be taken before the move below, which leaves the local handle empty.
        loopback_ = backend.get();
        if (backend) engine_.AddSubsystem(std::make_unique<AudioSystem>(std::move(backend)));
        engine_.CreateObject("Listener").AddComponent<AudioListener>();
        mixer_->AddGroup("Music", "Master");
        mixer_->AddGroup("Sfx", "Master");
        mixer_->ExposeParameter("sfxVol", "Sfx");
        mixer_->AddSnapshot("Default", {{"Music", 0.0f}, {"Sfx", 0.0f}});
        mixer_->AddSnapshot("SoundOff", {{"Sfx", -80.0f}});
        if (auto* audio = engine_.GetSubsystem<AudioSystem>()) audio->AddMixer(mixer_);
    }

    // ASSERT macros return from the function and so cannot be used in a constructor, which is why
    // the backend is checked here. A fatal failure in SetUp keeps the test body from running and
    // using a null pointer.
    void SetUp() override { ASSERT_NE(loopback_, nullptr) << "loopback rendering unavailable"; }

    // Creates a silent, ready source; the test calls Play itself. The engine owns the object, so
    // the reference must not outlive the fixture.
    AudioSource& Source(Vec3 position, float hz = 440.0f, const char* group = "Sfx") {
        auto* source = engine_.CreateObject("Source").AddComponent<AudioSource>();
        source->transform().SetPosition(position);
        source->SetPlayOnAwake(false);
        // Looping lets the one-second tone outlast longer measurements. Both 440 Hz and 330 Hz fit
        // a whole number of cycles into a second, so the wave joins up where it repeats.
        source->SetLoop(true);
        source->SetClip(AudioTestSignals::Sine("tone", hz, 1.0f, RATE));
        source->SetOutputGroup(mixer_->FindGroup(group));
        return *source;
    }

    // One game frame, then that frame's worth of sound.
    std::vector<float> Frame() {
        // The tick comes first so that changes made since the last frame can be heard in the
        // samples rendered after it.
        engine_.Tick(FRAME);
        return loopback_->Render(FRAME_SAMPLES);
    }
    // Lets the mixer's gain smoothing settle before measuring.
    std::vector<float> Settled(int frames = 3) {
        // Renders and drops all but the last frame. With the default of 3, two frames are
        // discarded and the third, 1600 samples per channel, is measured.
        for (int i = 0; i < frames - 1; ++i) Frame();
        return Frame();
    }

    Engine::Engine engine_{EngineConfig{.headless = true}};
    OpenAlLoopbackBackend* loopback_ = nullptr;
    std::shared_ptr<AudioMixer> mixer_ = AudioMixer::Create("Master");
};

TEST_F(LoopbackAudio, PlayedClipIsAudibleAndStoppedClipIsSilent) {
    AudioSource& source = Source(VEC3_ZERO);
    // Exact silence before Play also shows that creating the source did not start it.
    EXPECT_EQ(AudioTestSignals::Rms(Settled(), 0), 0.0f);
    source.Play();
    const auto playing = Settled();
    EXPECT_GT(AudioTestSignals::Rms(playing, 0), 0.05f);
    EXPECT_GT(AudioTestSignals::Rms(playing, 1), 0.05f);
    source.Stop();
    EXPECT_EQ(AudioTestSignals::Rms(Settled(), 0), 0.0f);
}

struct PanCase {
    Vec3 position;
    // 0 is the left channel and 1 the right, so 1 minus this value gives the opposite one.
    int louderChannel;
};
class LoopbackPanning : public LoopbackAudio, public ::testing::WithParamInterface<PanCase> {};

TEST_P(LoopbackPanning, PlacedSourceIsLouderOnItsSide) {
    AudioSource& source = Source(GetParam().position);
    source.SetSpatialBlend(1.0f);
    source.Play();
    const auto out = Settled();
    const int louder = GetParam().louderChannel;
    EXPECT_GT(AudioTestSignals::Rms(out, louder), 2.0f * AudioTestSignals::Rms(out, 1 - louder));
}

INSTANTIATE_TEST_SUITE_P(HardLeftAndRight, LoopbackPanning,
                         ::testing::Values(PanCase{{-5.0f, 0.0f, 0.0f}, 0}, PanCase{{5.0f, 0.0f, 0.0f}, 1}));

TEST_F(LoopbackAudio, TwoDimensionalSoundIgnoresPositionAndIsCentred) {
    AudioSource& source = Source({-5.0f, 0.0f, 0.0f});
    source.SetSpatialBlend(0.0f);
    source.Play();
    const auto out = Settled();
    // The source sits at the same place as the left panning case, so equal channels show that the
    // position had no effect.
    EXPECT_NEAR(AudioTestSignals::Rms(out, 0), AudioTestSignals::Rms(out, 1), 1e-3f);
}

TEST_F(LoopbackAudio, PitchTwoDoublesTheFrequency) {
    AudioSource& source = Source(VEC3_ZERO, 440.0f);
    source.Play();
    const float normal = AudioTestSignals::Frequency(Settled(), 0, RATE);
    source.SetPitch(2.0f);
    const float doubled = AudioTestSignals::Frequency(Settled(), 0, RATE);
    // The 5% margins accept 418 to 462 Hz here and 836 to 924 Hz below, so an unchanged pitch
    // cannot pass the second check.
    EXPECT_NEAR(normal, 440.0f, 440.0f * 0.05f);
    EXPECT_NEAR(doubled, 880.0f, 880.0f * 0.05f);
}

struct FloorCase {
    float decibels;
    bool audible;
};
class LoopbackFloor : public LoopbackAudio, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(LoopbackFloor, MixerLevelAtOrBelowMinusEightyIsSilence) {
    AudioSource& source = Source(VEC3_ZERO);
    mixer_->SetFloat("sfxVol", GetParam().decibels);
    source.Play();
    const float rms = AudioTestSignals::Rms(Settled(), 0);
    if (GetParam().audible)
        EXPECT_GT(rms, 0.0f);
    else
        EXPECT_EQ(rms, 0.0f);
}

// -80 and -79 sit on either side of the threshold, which fixes the cut at -80 itself. -120 shows
// that lower levels stay silent too.
INSTANTIATE_TEST_SUITE_P(Levels, LoopbackFloor,
                         ::testing::Values(FloorCase{-80.0f, false}, FloorCase{-120.0f, false},
                                           FloorCase{-79.0f, true}, FloorCase{-20.0f, true}));

TEST_F(LoopbackAudio, SoundOffSnapshotSilencesItsGroupsOverItsTime) {
    // Both sources share one position and differ in group and pitch, so the level measured for the
    // effect can later serve as the reference for the music.
    AudioSource& effect = Source({0.0f, 0.0f, 1.0f}, 440.0f, "Sfx");
    AudioSource& music = Source({0.0f, 0.0f, 1.0f}, 330.0f, "Music");
    effect.Play();
    const float before = AudioTestSignals::Rms(Settled(), 0);

    mixer_->FindSnapshot("SoundOff")->TransitionTo(1.0f);
    std::vector<float> rmsPerFrame;
    // 32 frames last 32 / 30, about 1.07 s, just past the one-second transition, so the last entry
    // falls after its end.
    for (int i = 0; i < 32; ++i) rmsPerFrame.push_back(AudioTestSignals::Rms(Frame(), 0));

    // Part-way through the second the effect still sounds, quieter; after it, nothing.
    EXPECT_GT(rmsPerFrame[6], 0.0f);
    // Entry 6 is the seventh frame, about 0.23 s in, where the blend has reached roughly -19 dB,
    // well below half. A fade in linear gain would still be near 77% and fail.
    EXPECT_LT(rmsPerFrame[6], before * 0.5f);
    EXPECT_EQ(rmsPerFrame.back(), 0.0f);
    // The music group is not named by the snapshot and still plays at full level.
    effect.Stop();
    music.Play();
    EXPECT_NEAR(AudioTestSignals::Rms(Settled(), 0), before, before * 0.05f);
}

}  // namespace
}  // namespace Vantoro::Tests
