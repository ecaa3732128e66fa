#pragma once
// The game's sound assets as one description ("Sounds/sounds.json"): the mixers with their groups,
// exposed parameters and snapshots, the effect clips by effect name, the music tracks and the
// engine loops. Missing or unreadable sound files are logged and left out; a malformed
// description loads nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace Vantoro::Frontend {

class SoundCatalogue {
public:
    std::vector<std::shared_ptr<Engine::AudioMixer>> mixers;
    std::shared_ptr<Engine::AudioMixer> masterMixer;
    std::shared_ptr<Engine::AudioMixer> engineMixer;
    std::shared_ptr<Engine::AudioMixerGroup> musicGroup;
    std::shared_ptr<Engine::AudioMixerGroup> sfxGroup;
    std::vector<std::shared_ptr<const Engine::AudioClip>> effects;
    std::vector<std::shared_ptr<const Engine::AudioClip>> music;
    // Engine loops ordered from low to high engine speed, then the turbine and the bicycle pair.
    std::vector<std::shared_ptr<const Engine::AudioClip>> engineRpm;
    std::shared_ptr<const Engine::AudioClip> engineTurbine;
    std::vector<std::shared_ptr<const Engine::AudioClip>> bicycle;

    // Sound files are looked up in each folder in turn ("<folder>/<file>.wav").
    static std::optional<SoundCatalogue> FromJson(const nlohmann::json& description,
                                                  const std::vector<std::string>& soundFolders);
    static std::optional<SoundCatalogue> Load(const std::string& jsonPath, const std::vector<std::string>& soundFolders);
    // The shipped catalogue, with sounds from the source assets first, then the generated ones.
    static std::optional<SoundCatalogue> LoadShipped();
};

}  // namespace Vantoro::Frontend
