/*
 * Turns a JSON description into mixers, groups and loaded clips. Load parses the file and passes
 * the result to FromJson, which reads the mixers first and the clips second. A fault in the mixers
 * rejects the whole catalogue, while a clip that cannot be loaded is just left out. The helpers
 * let JSON exceptions for missing keys or wrong types escape, and FromJson turns them into a
 * logged empty result.
 */
#include "frontend/sound/sound_catalogue.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"

namespace Vantoro::Frontend {

namespace {
using Engine::AudioClip;
using Engine::AudioMixer;
using Engine::Log;
using ClipList = std::vector<std::shared_ptr<const AudioClip>>;

std::shared_ptr<const AudioClip> LoadClip(const std::string& name, const std::string& file,
                                          const std::vector<std::string>& folders) {
    // Folder order is priority: the first folder that has the file decides, and later folders are
    // not tried even if that file fails to load.
    for (const auto& folder : folders) {
        const auto path = std::filesystem::path(folder) / (file + ".wav");
        if (std::filesystem::exists(path)) return AudioClip::LoadWav(path.string(), name);
    }
    Log::Error("SoundCatalogue::LoadClip", "no sound file {}.wav for {}", file, name);
    return nullptr;
}

void AddClip(ClipList& clips, std::shared_ptr<const AudioClip> clip) {
    // Dropping nulls here keeps the clip lists free of them, so a list can be shorter than its
    // JSON array and later clips move up one index.
    if (clip) clips.push_back(std::move(clip));
}

std::shared_ptr<AudioMixer> FindMixer(const SoundCatalogue& catalogue, const std::string& name) {
    for (const auto& mixer : catalogue.mixers)
        if (mixer->name() == name) return mixer;
    return nullptr;
}

// "Mixer/Group" names a group of another mixer.
std::shared_ptr<Engine::AudioMixerGroup> FindGroupPath(const SoundCatalogue& catalogue, const std::string& path) {
    // Only the first slash splits the path: "A/B/C" means group "B/C" of mixer "A". A path without
    // a slash names no group.
    const auto slash = path.find('/');
    if (slash == std::string::npos) return nullptr;
    auto mixer = FindMixer(catalogue, path.substr(0, slash));
    return mixer ? mixer->FindGroup(path.substr(slash + 1)) : nullptr;
}

bool ReadMixers(const nlohmann::json& description, SoundCatalogue& catalogue) {
    for (const auto& mixerDescription : description.at("mixers")) {
        std::string error;
        auto mixer = AudioMixer::FromJson(mixerDescription, error);
        if (!mixer) {
            Log::Error("SoundCatalogue::FromJson", "bad mixer: {}", error);
            return false;
        }
        catalogue.mixers.push_back(std::move(mixer));
    }
    // Outputs are connected in a second pass because a mixer may feed a group of one listed after
    // it, which does not exist until the first loop has finished.
    for (const auto& mixerDescription : description.at("mixers")) {
        if (!mixerDescription.contains("output")) continue;
        const auto output = mixerDescription.at("output").get<std::string>();
        auto group = FindGroupPath(catalogue, output);
        if (!group) {
            Log::Error("SoundCatalogue::FromJson", "mixer output {} names no group", output);
            return false;
        }
        FindMixer(catalogue, mixerDescription.at("name").get<std::string>())->SetOutput(std::move(group));
    }
    // A missing key throws and is caught in FromJson; a key that names an unknown mixer yields
    // null and is caught by the test below.
    catalogue.masterMixer = FindMixer(catalogue, description.at("masterMixer").get<std::string>());
    catalogue.engineMixer = FindMixer(catalogue, description.at("engineMixer").get<std::string>());
    if (!catalogue.masterMixer || !catalogue.engineMixer) {
        Log::Error("SoundCatalogue::FromJson", "masterMixer or engineMixer names no mixer");
        return false;
    }
    // Both groups are looked up in the master mixer only, so it has to be resolved first.
    catalogue.musicGroup = catalogue.masterMixer->FindGroup(description.at("musicGroup").get<std::string>());
    catalogue.sfxGroup = catalogue.masterMixer->FindGroup(description.at("sfxGroup").get<std::string>());
    if (!catalogue.musicGroup || !catalogue.sfxGroup) {
        Log::Error("SoundCatalogue::FromJson", "musicGroup or sfxGroup names no group of the master mixer");
        return false;
    }
    return true;
}

// The "effects" array is required, while "music" and "engine" fall back to empty values. Engine
// and bicycle entries are plain strings that serve as both clip name and file name.
void ReadClips(const nlohmann::json& description, const std::vector<std::string>& folders, SoundCatalogue& catalogue) {
    for (const auto& effect : description.at("effects"))
        AddClip(catalogue.effects, LoadClip(effect.at("name"), effect.at("file"), folders));
    for (const auto& track : description.value("music", nlohmann::json::array()))
        AddClip(catalogue.music, LoadClip(track.at("name"), track.at("file"), folders));
    const auto engine = description.value("engine", nlohmann::json::object());
    for (const auto& file : engine.value("rpm", nlohmann::json::array()))
        AddClip(catalogue.engineRpm, LoadClip(file, file, folders));
    // The turbine is a single clip, not a list, so it stays null when it is not listed or cannot
    // be loaded.
    if (engine.contains("turbine")) catalogue.engineTurbine = LoadClip(engine.at("turbine"), engine.at("turbine"), folders);
    for (const auto& file : engine.value("bicycle", nlohmann::json::array()))
        AddClip(catalogue.bicycle, LoadClip(file, file, folders));
}
}  // namespace

std::optional<SoundCatalogue> SoundCatalogue::FromJson(const nlohmann::json& description,
                                                       const std::vector<std::string>& soundFolders) {
    // The catalogue is local to the try block, so a half-filled one is discarded when an exception
    // interrupts the reading.
    try {
        SoundCatalogue catalogue;
        if (!ReadMixers(description, catalogue)) return std::nullopt;
        ReadClips(description, soundFolders, catalogue);
        return catalogue;
    } catch (const nlohmann::json::exception& e) {
        Log::Error("SoundCatalogue::FromJson", "malformed sound catalogue: {}", e.what());
        return std::nullopt;
    }
}

std::optional<SoundCatalogue> SoundCatalogue::Load(const std::string& jsonPath,
                                                   const std::vector<std::string>& soundFolders) {
    std::ifstream file(jsonPath);
    if (!file) {
        Log::Error("SoundCatalogue::Load", "cannot open {}", jsonPath);
        return std::nullopt;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value, which is
    // tested next.
    const auto description = nlohmann::json::parse(file, nullptr, false);
    if (description.is_discarded()) {
        Log::Error("SoundCatalogue::Load", "{} is not valid JSON", jsonPath);
        return std::nullopt;
    }
    return FromJson(description, soundFolders);
}

std::optional<SoundCatalogue> SoundCatalogue::LoadShipped() {
    const std::string source = std::string(VANTORO_ASSETS_DIR) + "/Sounds";
    const std::string generated = std::string(VANTORO_GENERATED_ASSETS_DIR) + "/Sounds";
    // The description itself is read from the source folder alone; only the sound files may also
    // come from the generated folder.
    return Load(source + "/sounds.json", {source, generated});
}

}  // namespace Vantoro::Frontend
