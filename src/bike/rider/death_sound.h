#pragma once
// The crash sound of a rider: a random one of its effect names, louder the harder the hit
// (volume = hit / hitMax), with optional random volume and pitch, played once at the rider.
#include <random>
#include <string>
#include <vector>

namespace Vantoro::Engine {
class TemplateFields;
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

    // Fields of the same names.
    void ReadFields(const Engine::TemplateFields& fields);

    float Volume(float hitForce, std::mt19937& random) const;
    float Pitch(std::mt19937& random) const;
    // Through the scene's sound manager; nothing without one or without names.
    void Play(float hitForce, Engine::Transform& at, std::mt19937& random) const;
};

}  // namespace Vantoro::Gameplay::Rider
