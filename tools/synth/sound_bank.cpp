/*
 * Lists the output files with the recipe that makes each, and renders an entry on request. The
 * list is built once, on the first call to Entries, and callers pass an entry together with its
 * position to Render. That position selects the seed, so the order of the list is part of what
 * determines the sounds: inserting or moving an entry changes the random draws of those that
 * shift.
 */
#include "sound_bank.h"

#include "effect_recipes.h"
#include "loop_recipes.h"
#include "music_composer.h"

namespace Vantoro::Tools::Synth {

namespace {
// Must be at least 2, because the level calculation divides by this count minus one.
constexpr int ENGINE_RPM_LOOPS = 5;

std::vector<SoundBank::Entry> MakeEntries() {
    using E = EffectRecipes;
    using L = LoopRecipes;
    std::vector<SoundBank::Entry> entries = {
        {"ui_click.wav", E::UiClick},
        {"ui_click_back.wav", E::UiClickBack},
        {"ui_click_toggle.wav", E::UiClickToggle},
        {"ui_purchase.wav", E::UiPurchase},
        {"ui_cant_purchase.wav", E::UiCantPurchase},
        {"buy_bike.wav", E::BuyBike},
        {"buy_bicycle.wav", E::BuyBicycle},
        {"buy_helmet.wav", E::BuyHelmet},
        {"buy_cloth.wav", E::BuyCloth},
        {"buy_parts.wav", E::BuyParts},
        {"glass_break.wav", E::GlassBreak},
        {"glass_crack.wav", E::GlassCrack},
        {"explosion.wav", E::Explosion},
        {"wood_crack.wav", E::WoodCrack},
        {"debris.wav", E::Debris},
        {"death_1.wav", [](SynthRandom& r) { return E::Death(r, 0.2f); }},
        {"death_2.wav", [](SynthRandom& r) { return E::Death(r, 0.6f); }},
        {"death_3.wav", [](SynthRandom& r) { return E::Death(r, 1.0f); }},
        {"impact_wood.wav", E::ImpactWood},
        {"impact_metal.wav", E::ImpactMetal},
        {"impact_rock.wav", E::ImpactRock},
        {"checkpoint.wav", E::Checkpoint},
        {"star.wav", E::Star},
        {"finish.wav", E::Finish},
        {"skid.wav", L::Skid},
        {"boost.wav", L::Boost},
        {"engine_turbine.wav", L::Turbine},
        {"bicycle_freewheel.wav", L::BicycleFreewheel},
        {"bicycle_chain.wav", L::BicycleChain},
        {"music_ride.wav", MusicComposer::RideTrack},
        {"music_menu.wav", MusicComposer::MenuTrack},
    };
    for (int i = 0; i < ENGINE_RPM_LOOPS; ++i) {
        // The cast avoids integer division: the five loops get levels 0, 0.25, 0.5, 0.75 and 1.
        const float level = static_cast<float>(i) / (ENGINE_RPM_LOOPS - 1);
        // The level is captured by value because the stored function outlives this loop pass.
        entries.push_back({"engine_rpm_" + std::to_string(i) + ".wav",
                           [level](SynthRandom& r) { return L::EngineRpm(r, level); }});
    }
    return entries;
}
}  // namespace

const std::vector<SoundBank::Entry>& SoundBank::Entries() {
    static const std::vector<Entry> entries = MakeEntries();
    return entries;
}

SynthSignal SoundBank::Render(const Entry& entry, std::size_t index) {
    // A new generator for each call makes the result independent of what was rendered before;
    // index 0 gives the seed 0x9E377A5E.
    SynthRandom random(0xA5u + 0x9E3779B9u * (index + 1));
    return entry.make(random);
}

}  // namespace Vantoro::Tools::Synth
