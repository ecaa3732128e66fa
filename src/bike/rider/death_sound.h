#pragma once
// The crash sound of a rider: a random one of its effect names, louder the harder the hit
// (volume = hit / hitMax), with optional random volume and pitch, played once at the rider.
#include <random>
#include <string>
#include <vector>

#include "engine/assets/component_fields.h"

namespace Vantoro::Engine {
class Transform;
}  // namespace Vantoro::Engine

namespace Vantoro::Gameplay::Rider {

struct DeathSound {
    std::vector<std::string> hitSounds;
    float hitMax = 20.0f;
    float hitMin = 3.0f;  // the strength of a crash from a contact held too long
    float volumeMax = 0.9f;
    float volumeMin = 0.4f;
    bool randomizeVolume = true;
    float pitchMax = 1.2f;
    float pitchMin = 0.8f;
    bool randomizePitch = true;

    // The settings as flat fields of the component that plays the sound.
    template <class C>
    static void Declare(Engine::FieldList<C>& f, DeathSound C::*member);

    float Volume(float hitForce, std::mt19937& random) const;
    float Pitch(std::mt19937& random) const;
    // Through the scene's sound manager; nothing without one or without names.
    void Play(float hitForce, Engine::Transform& at, std::mt19937& random) const;
};

template <class C>
void DeathSound::Declare(Engine::FieldList<C>& f, DeathSound C::*member) {
    auto field = [&](const char* name, auto DeathSound::*setting, const char* help) {
        using V = std::remove_reference_t<decltype(std::declval<DeathSound&>().*setting)>;
        f.template Field<V>(
            name, [member, setting](const C& c) { return (c.*member).*setting; },
            [member, setting](C& c, V v) { (c.*member).*setting = std::move(v); }, help);
    };
    field("hitSounds", &DeathSound::hitSounds, "Names of the crash sounds, one picked at random");
    field("hitMax", &DeathSound::hitMax, "Hit at full volume");
    field("hitMin", &DeathSound::hitMin, "Sound strength of a crash from a contact held too long");
    field("volumeMax", &DeathSound::volumeMax, "Highest random volume factor");
    field("volumeMin", &DeathSound::volumeMin, "Lowest random volume factor");
    field("randomizeVolume", &DeathSound::randomizeVolume, "Scale the volume randomly");
    field("pitchMax", &DeathSound::pitchMax, "Highest random pitch");
    field("pitchMin", &DeathSound::pitchMin, "Lowest random pitch");
    field("randomizePitch", &DeathSound::randomizePitch, "Randomise the pitch");
}

}  // namespace Vantoro::Gameplay::Rider
