// The shipped sound catalogue against the synthesized sound files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frontend/sound/sound_catalogue.h"

namespace Vantoro::Tests {
namespace {

using Frontend::SoundCatalogue;

// Loaded once on first use and shared by the tests here. If loading fails, the empty result is
// kept and each caller gets the exception, so each test fails with a clear reason instead of
// reading through an empty value.
const SoundCatalogue& Shipped() {
    static const auto catalogue = SoundCatalogue::LoadShipped();
    if (!catalogue) throw std::runtime_error("the shipped sound catalogue does not load");
    return *catalogue;
}

// Effects are looked up by exact name, so spelling, case and spaces count. The other sounds are
// held in separate lists, of which just the sizes or the presence are checked.
TEST(ShippedSounds, EveryEffectTheCodePlaysHasAClip) {
    const char* names[] = {"UI Click", "UI Click Back", "UI Click Toggle", "UI Purchase", "UI CantPurchase",
                           "Skid",     "Boost",         "BuyBike",         "BuyBicycle",  "BuyHelmet",
                           "BuyCloth", "BuyParts",      "GlassBreak",      "GlassCrack",  "Explosion"};
    const auto& effects = Shipped().effects;
    for (const char* name : names)
        EXPECT_TRUE(std::any_of(effects.begin(), effects.end(), [&](const auto& clip) { return clip->name() == name; }))
            << name;
    EXPECT_EQ(Shipped().music.size(), 2u);
    EXPECT_EQ(Shipped().engineRpm.size(), 5u);
    EXPECT_NE(Shipped().engineTurbine, nullptr);
    EXPECT_EQ(Shipped().bicycle.size(), 2u);
}

TEST(ShippedSounds, MixerCarriesTheParametersAndSnapshotsTheGameUses) {
    // Receives the parameter's value, which is not checked; the returned flag alone tells whether
    // the mixer exposes that name.
    float level = 1.0f;
    EXPECT_TRUE(Shipped().masterMixer->GetFloat("musicVol", level));
    EXPECT_TRUE(Shipped().masterMixer->GetFloat("sfxVol", level));
    EXPECT_TRUE(Shipped().engineMixer->GetFloat("EngineVol", level));
    EXPECT_NE(Shipped().masterMixer->FindSnapshot("Default"), nullptr);
    EXPECT_NE(Shipped().masterMixer->FindSnapshot("SoundOff"), nullptr);
}

TEST(ShippedSounds, LoopsJoinWithoutAClick) {
    std::vector<std::shared_ptr<const Engine::AudioClip>> loops = Shipped().engineRpm;
    loops.push_back(Shipped().engineTurbine);
    // Skid and Boost are the effects checked as loops; the others need not join end to start.
    for (const auto& clip : Shipped().effects)
        if (clip->name() == "Skid" || clip->name() == "Boost") loops.push_back(clip);
    for (const auto& clip : loops) {
        const auto& s = clip->samples();
        // The jump from the last sample back to the first may be no larger than the biggest step
        // between neighbours inside the clip. If that step is 300, a jump of 1000 at the join
        // would be heard as a click.
        int largestStep = 0;
        for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << clip->name();
    }
}

}  // namespace
}  // namespace Vantoro::Tests
