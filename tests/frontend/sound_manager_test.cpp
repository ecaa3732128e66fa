// The sound manager's rules on the null backend, with real time driven by the test.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "support/audio_test_signals.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/engine.h"
#include "frontend/sound/on_impact_sound.h"
#include "frontend/sound/sound_catalogue.h"
#include "frontend/sound/sound_manager.h"

namespace Vantoro::Tests {
namespace {

using namespace Vantoro::Engine;
using Frontend::PositionalSfx;
using Frontend::SoundCatalogue;
using Frontend::SoundManager;

// A small catalogue with known values. Groups are added before the parameters and snapshots that
// name them. SoundOff takes the Sfx group down to -80 dB while Default leaves it at 0.
SoundCatalogue TestCatalogue() {
    SoundCatalogue catalogue;
    catalogue.masterMixer = AudioMixer::Create("Master");
    catalogue.musicGroup = catalogue.masterMixer->AddGroup("Music", "Master");
    catalogue.sfxGroup = catalogue.masterMixer->AddGroup("Sfx", "Master");
    catalogue.masterMixer->ExposeParameter("musicVol", "Music");
    catalogue.masterMixer->ExposeParameter("sfxVol", "Sfx");
    catalogue.masterMixer->AddSnapshot("Default", {{"Sfx", 0.0f}});
    catalogue.masterMixer->AddSnapshot("SoundOff", {{"Sfx", -80.0f}});
    catalogue.engineMixer = AudioMixer::Create("Engine");
    catalogue.engineMixer->ExposeParameter("EngineVol", "Master");
    catalogue.mixers = {catalogue.masterMixer, catalogue.engineMixer};
    // Beep lasts a whole second, so it is still playing when tests trigger it again a fraction of
    // a second later.
    catalogue.effects = {AudioTestSignals::Sine("Beep", 440.0f, 1.0f), AudioTestSignals::Sine("UI Click", 880.0f, 0.05f)};
    catalogue.music = {AudioTestSignals::Sine("Song", 220.0f, 4.0f)};
    return catalogue;
}

// Runs a headless engine with one SoundManager, with preferences and log redirected to the
// fixture. Tests step time through Frame, which takes real time and the length of the frame
// separately: the first drives the repeat limit, the second moves the voices forward.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        // Preferences and log observer are installed before the manager exists, so its setup
        // already uses them.
        Prefs::SetInstance(&prefs_);
        Log::SetObserver(&SoundManagerTest::Record, this);
        engine_.AddSubsystem(std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>()));
        manager_ = engine_.CreateObject("SoundManager").AddComponent<SoundManager>();
        manager_->Configure(TestCatalogue());
        manager_->listenerTransform = &engine_.CreateObject("Listener");
        // One frame at real time 0 gets the first tick over with before the test body starts.
        Frame(0.0);
    }
    // Both globals point into this fixture and must be cleared first. log_ is destroyed before
    // engine_, so a line logged during engine shutdown would otherwise go into a dead vector.
    ~SoundManagerTest() override {
        Log::SetObserver(nullptr, nullptr);
        Prefs::SetInstance(nullptr);
    }

    // A frame that ends at `realtime`, lasting `frameTime` for the voices' clocks.
    void Frame(double realtime, float frameTime = 0.001f) { engine_.Tick(frameTime, realtime); }

    bool Logged(const std::string& text) const {
        for (const auto& line : log_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Static because the observer is a plain function pointer; the fixture comes back through the
    // context pointer. The line is stored as a string of its own, since the view need not outlive
    // the call.
    static void Record(LogLevel, std::string_view line, void* self) {
        static_cast<SoundManagerTest*>(self)->log_.emplace_back(line);
    }

    // Returns a reference into the manager's own list, so tests see the pool grow and shrink. An
    // unknown name throws, which fails the test.
    Frontend::PooledAudioSources& Pool(const std::string& name) {
        for (auto& pool : manager_->pooledAudioSources)
            if (pool.name == name) return pool;
        throw std::runtime_error("no pool " + name);
    }

    // Declared before engine_ and therefore destroyed after it.
    Prefs prefs_;
    Engine::Engine engine_{EngineConfig{.headless = true}};
    SoundManager* manager_ = nullptr;
    std::vector<std::string> log_;
};

// The catalogue has two effects, so there are two pools, each starting with a single idle source.
TEST_F(SoundManagerTest, BuildsOneNamedSilentSourcePerEffect) {
    ASSERT_EQ(manager_->pooledAudioSources.size(), 2u);
    AudioSource& beep = *Pool("Beep").aSources.front();
    EXPECT_EQ(beep.sceneObject().name(), "sfx-Beep");
    EXPECT_FALSE(beep.playOnAwake());
    EXPECT_FALSE(beep.isPlaying());
    EXPECT_EQ(beep.outputGroup(), manager_->sfxMixerGroup);
    EXPECT_FLOAT_EQ(beep.minDistance(), 50.0f);
    EXPECT_FLOAT_EQ(beep.maxDistance(), 100.0f);
    EXPECT_EQ(SoundManager::Instance(), manager_);
}

// A delay after the first play, and whether the same effect may then sound again.
struct RepeatCase {
    double secondsLater;
    bool plays;
};
class SoundManagerRateLimit : public SoundManagerTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(SoundManagerRateLimit, SameEffectRepeatsAreLimitedOnRealTimeEvenWhenTimeStands) {
    // With scaled time stopped, a limit measured in game time would never run out; the later cases
    // show that it follows real time. The limit lies between 0.09 and 0.11 seconds.
    engine_.time().SetTimeScale(0.0f);
    Frame(1.0);
    ASSERT_NE(manager_->PlaySfx("Beep"), nullptr);
    Frame(1.0 + GetParam().secondsLater);
    EXPECT_EQ(manager_->PlaySfx("Beep") != nullptr, GetParam().plays);
    // Another effect is never held back by this one.
    EXPECT_NE(manager_->PlaySfx("UI Click"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Delays, SoundManagerRateLimit,
                         ::testing::Values(RepeatCase{0.0, false}, RepeatCase{0.05, false}, RepeatCase{0.09, false},
                                           RepeatCase{0.11, true}, RepeatCase{1.0, true}));

// For cases that are not local, position is an offset from the listener, so its length is the
// distance tested.
struct RangeCase {
    Vec3 position;
    bool local;
    bool plays;
};
class SoundManagerRange : public SoundManagerTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SoundManagerRange, PositionalEffectsBeyondTheMaximumDistanceAreDropped) {
    // The listener is moved off the origin so that measuring from the origin by mistake would give
    // different results.
    manager_->listenerTransform->transform().SetPosition({0.0f, 2.0f, 3.0f});
    const Vec3 position = GetParam().position + (GetParam().local ? VEC3_ZERO : Vec3{0.0f, 2.0f, 3.0f});
    PositionalSfx options;
    options.local = GetParam().local;
    AudioSource* source = manager_->PlaySfxAtPosition("Beep", position, options);
    EXPECT_EQ(source != nullptr, GetParam().plays);
    if (source && !GetParam().local) {
        EXPECT_NEAR(glm::distance(source->transform().position(), position), 0.0f, 1e-4f);
        EXPECT_TRUE(source->isPlaying());
    }
}

// The limit of 100 is exclusive: exactly 100 is dropped and 99.99 plays. The third case is also
// exactly 100, as 60 and 80 are the sides of a right triangle, so height counts too. A local
// position is not measured against the listener, so 150 still plays.
INSTANTIATE_TEST_SUITE_P(Boundary, SoundManagerRange,
                         ::testing::Values(RangeCase{{0.0f, 0.0f, 100.0f}, false, false},
                                           RangeCase{{0.0f, 0.0f, 99.99f}, false, true},
                                           RangeCase{{0.0f, 60.0f, -80.0f}, false, false},
                                           RangeCase{{0.0f, 0.0f, 150.0f}, true, true}));

TEST_F(SoundManagerTest, BusyYoungPoolGrowsToFiveThenReusesItsFirstSource) {
    auto& pool = Pool("Beep");
    double now = 1.0;
    std::vector<AudioSource*> started;
    for (int i = 0; i < 5; ++i) {
        // Steps of 0.2 s of real time get past the repeat limit, while Frame advances the voices
        // by just 0.001 s. The earlier sources therefore stay in their first moments, and each
        // play has to add a new one.
        now += 0.2;
        Frame(now);
        started.push_back(manager_->PlaySfx("Beep"));
        ASSERT_NE(started.back(), nullptr);
    }
    // Four busy sources grew to five, each play taking a new one.
    EXPECT_EQ(pool.aSources.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(started[static_cast<std::size_t>(i)], pool.aSources[static_cast<std::size_t>(i)].get());
    EXPECT_TRUE(Logged("PooledAudioSources::GetFreeAudioSource>> Instantiate new source sfx-Beep"));

    // At five sources the pool stops growing, so the sixth play restarts the first source although
    // it is still busy.
    now += 0.2;
    Frame(now);
    EXPECT_EQ(manager_->PlaySfx("Beep"), pool.aSources.front().get());
    EXPECT_EQ(pool.aSources.size(), 5u);
}

TEST_F(SoundManagerTest, SourcePastItsFirstMomentsIsReusedInsteadOfGrowing) {
    auto& pool = Pool("Beep");
    Frame(1.0);
    AudioSource* first = manager_->PlaySfx("Beep");
    // A longer frame takes the source past its first moments. It is still inside its one-second
    // clip, yet it is restarted and no second source is made.
    Frame(1.2, 0.06f);
    EXPECT_EQ(manager_->PlaySfx("Beep"), first);
    EXPECT_EQ(pool.aSources.size(), 1u);
}

TEST_F(SoundManagerTest, DestroyedSourcesLeaveThePool) {
    auto& pool = Pool("Beep");
    Frame(1.0);
    manager_->PlaySfx("Beep");
    Frame(1.2);
    AudioSource* copy = manager_->PlaySfx("Beep");
    ASSERT_EQ(pool.aSources.size(), 2u);
    engine_.Destroy(copy->sceneObject());
    // This frame carries out the destruction and also ages the remaining source, so the next play
    // can reuse it instead of growing the pool again.
    Frame(1.4, 0.1f);
    EXPECT_EQ(manager_->PlaySfx("Beep"), pool.aSources.front().get());
    EXPECT_EQ(pool.aSources.size(), 1u);
}

TEST_F(SoundManagerTest, ASourceBeingDestroyedWithItsNewParentIsNotHandedOut) {
    auto& pool = Pool("Beep");
    SceneObject& prop = engine_.CreateObject("Prop");
    Frame(1.0);
    ASSERT_NE(manager_->PlaySfx("Beep"), nullptr);
    Frame(1.2, 0.01f);  // the first source is still in its first moments
    PositionalSfx onPropOptions;
    onPropOptions.parent = &prop.transform();
    onPropOptions.local = true;
    AudioSource* onProp = manager_->PlaySfxAtPosition("Beep", VEC3_ZERO, onPropOptions);
    ASSERT_NE(onProp, nullptr);
    ASSERT_EQ(pool.aSources.size(), 2u);
    // Stopping makes this source idle, and so the natural choice for the next play, were it not
    // about to be destroyed with its parent.
    onProp->Stop();
    engine_.Destroy(prop);  // takes the idle source with it at the end of the frame
    // Lifts the repeat limit without running a frame, since a frame would complete the destruction
    // and remove the situation under test.
    pool.lastPlayTime = -1.0e9;
    // Held as a Ref, which reads null once the source is destroyed, so the check after the next
    // frame does not touch a dead object.
    const Ref<AudioSource> started = manager_->PlaySfx("Beep");
    ASSERT_TRUE(started);
    EXPECT_FALSE(started->destroyed());
    Frame(1.3);
    ASSERT_TRUE(started);
    EXPECT_TRUE(started->isPlaying());
}

struct VolumeCase {
    float value;
    float decibels;
};
class SoundManagerVolume : public SoundManagerTest, public ::testing::WithParamInterface<VolumeCase> {};

// Decibels are the clamped fraction times 80 minus 80: 0.5 gives -40, and 1.5 is cut to 1 and
// gives 0. The preferences keep the raw 1.5, while GetMusicVol works back from the mixer. The
// effects volume also sets the engine mixer.
TEST_P(SoundManagerVolume, FractionsMapToDecibelsClampedAndAreStoredAsGiven) {
    const auto [value, decibels] = GetParam();
    manager_->SetMusicVol(value);
    manager_->SetSfxVol(value);
    float music = 1.0f, sfx = 1.0f, engineLevel = 1.0f;
    ASSERT_TRUE(manager_->masterMixer->GetFloat("musicVol", music));
    ASSERT_TRUE(manager_->masterMixer->GetFloat("sfxVol", sfx));
    ASSERT_TRUE(manager_->engineMixer->GetFloat("EngineVol", engineLevel));
    EXPECT_FLOAT_EQ(music, decibels);
    EXPECT_FLOAT_EQ(sfx, decibels);
    EXPECT_FLOAT_EQ(engineLevel, decibels);
    EXPECT_FLOAT_EQ(prefs_.GetFloat("music_Vol", -1.0f), value);
    EXPECT_FLOAT_EQ(prefs_.GetFloat("sfx_Vol", -1.0f), value);
    EXPECT_FLOAT_EQ(manager_->GetMusicVol(), (decibels + 80.0f) / 80.0f);
}

// A slider sends a value every frame while it moves; the preferences file is written on the first
// change, then at most once a second, and at once when the slider is let go.
TEST_F(SoundManagerTest, MovingAVolumeSliderWritesThePreferencesAtMostOnceASecond) {
    const std::string path = ::testing::TempDir() + "/sound_manager_volume_prefs.json";
    // A file left by an earlier run would give the first reading an old value.
    std::remove(path.c_str());
    Prefs stored(path);
    Prefs::SetInstance(&stored);
    // Opens the file anew on each call, so it sees what was written and not what the live object
    // still holds in memory.
    auto onDisk = [&] { return Prefs(path).GetFloat("music_Vol", -1.0f); };
    // The write at 10.0 holds back the changes at 10.2 and 10.6. At 11.05 more than a second has
    // passed, so the latest value, 0.3, is written although nothing changed in that frame. The 0.4
    // at 11.2 comes too soon after that and waits.
    const struct {
        double realtime;
        float value;  // negative: no change this frame
        float expectedOnDisk;
    } frames[] = {{10.0, 0.1f, 0.1f}, {10.2, 0.2f, 0.1f}, {10.6, 0.3f, 0.1f}, {10.9, -1.0f, 0.1f},
                  {11.05, -1.0f, 0.3f}, {11.2, 0.4f, 0.3f}, {11.4, -1.0f, 0.3f}};
    for (const auto& frame : frames) {
        Frame(frame.realtime);
        if (frame.value >= 0.0f) manager_->SetMusicVol(frame.value);
        EXPECT_FLOAT_EQ(onDisk(), frame.expectedOnDisk) << "at " << frame.realtime;
    }
    // Letting go writes the pending 0.4 without waiting out the second.
    manager_->SaveVolumes();
    EXPECT_FLOAT_EQ(onDisk(), 0.4f) << "released";
    // The local object dies with this test, so the global pointer goes back to the fixture's
    // preferences first.
    Prefs::SetInstance(&prefs_);
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Sliders, SoundManagerVolume,
                         ::testing::Values(VolumeCase{1.5f, 0.0f}, VolumeCase{1.0f, 0.0f}, VolumeCase{0.5f, -40.0f},
                                           VolumeCase{0.0f, -80.0f}, VolumeCase{-0.2f, -80.0f}));

// With nothing stored for music, it falls back to full volume. The stored 0.25 also reaches the
// engine mixer: 0.25 * 80 - 80 = -60 dB.
TEST_F(SoundManagerTest, ReadSettingsAppliesStoredFractionsWithFullVolumeByDefault) {
    prefs_.SetFloat("sfx_Vol", 0.25f);
    manager_->ReadSettings();
    EXPECT_FLOAT_EQ(manager_->GetSfxVol(), 0.25f);
    EXPECT_FLOAT_EQ(manager_->GetMusicVol(), 1.0f);
    float engineLevel = 0.0f;
    manager_->engineMixer->GetFloat("EngineVol", engineLevel);
    EXPECT_FLOAT_EQ(engineLevel, -60.0f);
}

TEST_F(SoundManagerTest, UnknownEffectsAndSnapshotsAreLoggedAndIgnored) {
    EXPECT_EQ(manager_->PlaySfx("Nope"), nullptr);
    EXPECT_TRUE(Logged("SoundManager ERROR : There's no such sound. Check the name of the sound! Sound: Nope"));
    EXPECT_EQ(manager_->PlaySfxAtPosition("Gone", VEC3_ZERO), nullptr);
    EXPECT_TRUE(Logged("SoundManager::PlaySfxAtPosition>> Wrong sfxName = Gone"));
    manager_->ChangeSnapshot("Loud", 1.0f);
    EXPECT_TRUE(Logged("There's no snapshot called : Loud"));
    // The unknown snapshot must not have started a transition, so the group still sits at 0 dB.
    EXPECT_EQ(manager_->sfxMixerGroup->snapshotDecibels(), 0.0f);
}

// While nothing plays, the volume query answers 1 and logs, and the length query answers 0. Once
// Beep plays, they give the requested 0.3 and the clip's one second.
TEST_F(SoundManagerTest, FirstSourceQueriesAnswerOnlyWhilePlaying) {
    EXPECT_FLOAT_EQ(manager_->GetSfxVolume("Beep"), 1.0f);
    EXPECT_TRUE(Logged("Couldn't find Beep volume"));
    EXPECT_FLOAT_EQ(manager_->GetSfxLength("Beep"), 0.0f);
    manager_->PlaySfx("Beep", 0.3f);
    EXPECT_FLOAT_EQ(manager_->GetSfxVolume("Beep"), 0.3f);
    EXPECT_FLOAT_EQ(manager_->GetSfxLength("Beep"), 1.0f);
    manager_->StopSfx("Beep");
    EXPECT_FALSE(Pool("Beep").aSources.front()->isPlaying());
}

TEST_F(SoundManagerTest, MusicFadesInOverTwoSecondsOfUnscaledTime) {
    AudioSource& music = *manager_->musicAudioSource;
    EXPECT_TRUE(music.isPlaying());
    EXPECT_LT(music.volume(), 0.05f);
    engine_.time().SetTimeScale(0.0f);
    double now = 0.0;
    // Thirty frames of 1/30 s make one second, half of the fade, so the volume should be near 0.5.
    // The 32 frames that follow bring it to about 2.07 s, just past the end. Scaled time is
    // stopped throughout.
    for (int i = 0; i < 30; ++i) Frame(now += 1.0 / 30.0, 1.0f / 30.0f);
    EXPECT_GT(music.volume(), 0.4f);
    EXPECT_LT(music.volume(), 0.6f);
    for (int i = 0; i < 32; ++i) Frame(now += 1.0 / 30.0, 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);
}

TEST_F(SoundManagerTest, SoundOffSnapshotReachesSilenceAfterItsTime) {
    manager_->ChangeSnapshot("SoundOff", 1.0f);
    double now = 0.0;
    for (int i = 0; i < 15; ++i) Frame(now += 1.0 / 30.0, 1.0f / 30.0f);
    EXPECT_GT(manager_->sfxMixerGroup->EffectiveGain(), 0.0f);
    for (int i = 0; i < 16; ++i) Frame(now += 1.0 / 30.0, 1.0f / 30.0f);
    // A plain conversion of -80 dB leaves a gain of 0.0001, so the exact zero shows that this
    // level is treated as silence. By now 31 frames, about 1.03 s, have passed.
    EXPECT_EQ(manager_->sfxMixerGroup->EffectiveGain(), 0.0f);
}

// The impulse of the first contact its object hears, as the physics world reports it.
class FirstImpulse : public Component {
public:
    // Negative means no contact so far; a real impulse length is never below zero.
    float impulse = -1.0f;

protected:
    void OnCollisionEnter(const Collision& collision) override {
        // Later contacts, such as bounces, are ignored so that the value stays that of the first
        // hit.
        if (impulse < 0.0f) impulse = glm::length(collision.impulse());
    }
};

struct ImpactCase {
    const char* name;
    float dropHeight;
    std::uint32_t layerMask;
    bool plays;
};
// GoogleTest finds this overload through the type's namespace and prints the case's name in
// messages instead of its raw bytes.
void PrintTo(const ImpactCase& c, std::ostream* out) { *out << c.name; }
class ImpactSound : public SoundManagerTest, public ::testing::WithParamInterface<ImpactCase> {};

// A prop dropped on the ground through the real physics world: its first contact plays the effect
// where it lands, as loud as the impulse says, unless the hit is soft or the ground's layer is masked.
TEST_P(ImpactSound, ALandingPropPlaysItsEffectOnlyForHardHitsFromListedLayers) {
    constexpr int GROUND_LAYER = 8;
    constexpr float MASS = 2.0f;
    constexpr float RADIUS = 0.25f;
    engine_.AddSubsystem(std::make_unique<PhysicsWorld>(engine_));
    SceneObject& ground = engine_.CreateObject("Ground");
    ground.SetLayer(GROUND_LAYER);
    // The box is one unit high, so with its centre at -0.5 its top lies at y 0.
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
    SceneObject& prop = engine_.CreateObject("Crate");
    // The sphere's centre starts one radius above the drop height, so the gap to the ground is
    // exactly dropHeight.
    prop.transform().SetPosition({0.0f, RADIUS + GetParam().dropHeight, 2.0f});
    prop.AddComponent<SphereCollider>()->SetRadius(RADIUS);
    prop.AddComponent<Rigidbody>()->SetMass(MASS);
    auto* impact = prop.AddComponent<Frontend::OnImpactSound>();
    impact->sound = "Beep";
    impact->layerMask = GetParam().layerMask;
    // Random volume and pitch are off, so both can be compared with exact expected values below.
    impact->randomizeVolume = false;
    impact->randomizePitch = false;
    // Sits on the same object as the impact sound, so it hears the same first contact.
    auto* heard = prop.AddComponent<FirstImpulse>();

    AudioSource& beep = *Pool("Beep").aSources.front();
    double now = 1.0;
    // Ninety frames are 1.5 s, and a fall of 3 units takes about 0.78 s. Stopping once the sound
    // plays keeps the prop close to where it landed for the position check; the silent cases run
    // through all the frames.
    for (int frame = 0; frame < 90 && !beep.isPlaying(); ++frame) {
        now += 1.0 / 60.0;
        engine_.Tick(1.0f / 60.0f, now);
    }
    EXPECT_LT(prop.transform().position().y, RADIUS + 0.05f) << "the prop landed";
    EXPECT_GE(heard->impulse, 0.0f) << "the contact began";
    ASSERT_EQ(beep.isPlaying(), GetParam().plays);
    if (!GetParam().plays) return;
    // The hit's impulse as the contact reported it (about mass times impact speed, plus the push
    // out of the ground), without randomisation.
    const float impactMomentum = MASS * std::sqrt(2.0f * 9.81f * GetParam().dropHeight);
    // For the 3 unit drop the speed is about 7.67 and the momentum about 15.3, so the tolerance is
    // close to 3.8.
    EXPECT_NEAR(heard->impulse, impactMomentum, 0.25f * impactMomentum);
    EXPECT_FLOAT_EQ(beep.volume(), impact->ImpactVolume(heard->impulse));
    EXPECT_FLOAT_EQ(beep.pitch(), 1.0f);
    EXPECT_NEAR(glm::distance(beep.transform().position(), prop.transform().position()), 0.0f, 0.05f);
}

// The second mask clears bit 8, the ground's layer, and so silences a hit as hard as the first.
// The soft drop of 0.05 lands at a speed of about 1. The names become part of the test names, so
// they may contain just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Drops, ImpactSound,
                         ::testing::Values(ImpactCase{"hard", 3.0f, 0xFFFFFFFFu, true},
                                           ImpactCase{"groundMasked", 3.0f, ~(1u << 8), false},
                                           ImpactCase{"soft", 0.05f, 0xFFFFFFFFu, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vantoro::Tests
