// Mixer arithmetic, snapshot blending and the null backend's clock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/audio_test_signals.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_spatializer.h"
#include "engine/audio/decibels.h"
#include "engine/audio/null_audio_backend.h"

namespace Vantoro::Tests {
namespace {

using namespace Vantoro::Engine;

// The parameter puts -14 dB on Sfx and the snapshot puts -6 dB on its parent Master. Adding
// decibels is the same as multiplying gains, so Sfx ends at -20 dB.
TEST(AudioMixer, ParameterAndSnapshotLevelsAddAndMultiplyDownTheChain) {
    auto mixer = AudioMixer::Create("Master");
    auto sfx = mixer->AddGroup("Sfx", "Master");
    ASSERT_TRUE(mixer->ExposeParameter("sfxVol", "Sfx"));
    // A transition time of zero takes effect at once: the gain is checked below without any Update
    // in between.
    mixer->AddSnapshot("Quiet", {{"Master", -6.0f}})->TransitionTo(0.0f);
    ASSERT_TRUE(mixer->SetFloat("sfxVol", -14.0f));
    EXPECT_NEAR(sfx->EffectiveGain(), Decibels::ToGain(-20.0f), 1e-6f);
    EXPECT_FALSE(mixer->SetFloat("noSuchParameter", 0.0f));
    EXPECT_EQ(mixer->AddGroup("Orphan", "NoSuchParent"), nullptr);
}

TEST(AudioMixer, SnapshotBlendsInDecibelsOverItsTimeAndLeavesUnnamedGroups) {
    auto mixer = AudioMixer::Create("Master");
    auto music = mixer->AddGroup("Music", "Master");
    auto sfx = mixer->AddGroup("Sfx", "Master");
    mixer->AddSnapshot("SoundOff", {{"Sfx", -80.0f}})->TransitionTo(1.0f);
    mixer->Update(0.25f);
    // A quarter of the one-second blend gives 0.25 * -80 = -20 dB, and 0.75 s gives -60 dB. A
    // blend of linear gains would be far louder at both points.
    EXPECT_NEAR(sfx->snapshotDecibels(), -20.0f, 1e-4f);
    mixer->Update(0.5f);
    EXPECT_NEAR(sfx->snapshotDecibels(), -60.0f, 1e-4f);
    mixer->Update(0.5f);
    // By now 1.25 s have passed. The blend has to stop exactly on its target instead of running on
    // to -100 dB, and at -80 dB the gain is exactly zero, not merely small.
    EXPECT_EQ(sfx->snapshotDecibels(), -80.0f);
    EXPECT_EQ(sfx->EffectiveGain(), 0.0f);
    EXPECT_EQ(music->snapshotDecibels(), 0.0f);
    EXPECT_FALSE(mixer->transitioning());
}

TEST(AudioMixer, MalformedDescriptionsAreRejectedWithAReason) {
    const char* cases[] = {
        R"({"groups": []})",
        R"({"name": "M", "groups": [{"name": "A", "parent": "Missing"}]})",
        R"({"name": "M", "parameters": {"vol": "Missing"}})",
        R"({"name": "M", "snapshots": {"S": {"Missing": 0}}})",
        R"({"name": "M", "snapshots": {"S": {"Master": "loud"}}})",
    };
    for (const char* text : cases) {
        // Declared inside the loop so that a message left by one case cannot satisfy the check for
        // the next.
        std::string error;
        EXPECT_EQ(AudioMixer::FromJson(nlohmann::json::parse(text), error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(AudioSpatializer, DistanceAndBlendShapeGainAndDirection) {
    const AudioSpatializer::Listener listener;
    const auto near = AudioSpatializer::Place({-10.0f, 0.0f, 0.0f}, listener, 1.0f, 50.0f, 100.0f);
    EXPECT_FLOAT_EQ(near.gain, 1.0f);
    EXPECT_LT(near.direction.x, -0.99f);
    const auto far = AudioSpatializer::Place({0.0f, 0.0f, 200.0f}, listener, 1.0f, 50.0f, 100.0f);
    // The source is 200 away but the maximum is 100, so the distance is held there: 50 / 100 =
    // 0.5. Without that limit, 50 / 200 would give 0.25.
    EXPECT_FLOAT_EQ(far.gain, 0.5f);
    const auto flat = AudioSpatializer::Place({0.0f, 0.0f, 200.0f}, listener, 0.0f, 50.0f, 100.0f);
    // With a blend of 0 the same distant position no longer lowers the gain.
    EXPECT_FLOAT_EQ(flat.gain, 1.0f);
    EXPECT_FLOAT_EQ(flat.direction.z, 1.0f);
}

TEST(NullAudioBackend, VoicesKeepTimeStopAtTheEndAndLoop) {
    NullAudioBackend backend;
    auto clip = AudioTestSignals::Sine("tone", 440.0f, 0.5f);
    auto once = backend.CreateVoice();
    auto looping = backend.CreateVoice();
    // A braced list copies its elements, so it holds raw pointers while the two handles keep
    // ownership.
    for (auto* voice : {once.get(), looping.get()}) voice->SetClip(clip);
    AudioVoice::Params loopParams;
    loopParams.loop = true;
    looping->Apply(loopParams);
    once->Play();
    looping->Play();
    backend.Update(0.3f);
    EXPECT_NEAR(once->Time(), 0.3f, 1e-5f);
    backend.Update(0.3f);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looping->IsPlaying());
    // Time moves with Update, not with the wall clock. After 0.3 + 0.3 s the 0.5 s clip has ended
    // for the plain voice, while the looping one has wrapped to 0.6 - 0.5 = 0.1 s.
    EXPECT_NEAR(looping->Time(), 0.1f, 1e-4f);
}

}  // namespace
}  // namespace Vantoro::Tests
