#pragma once
// A mixer: a tree of groups under its master, exposed parameters (each a level in dB on one
// group) and named snapshots. Snapshot transitions advance with unscaled time, so a mix still
// fades out while the game slows itself down for a scene change.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_mixer_snapshot.h"

namespace Vantoro::Engine {

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static std::shared_ptr<AudioMixer> Create(std::string name);
    // {"name": "...", "groups": [{"name": "Music", "parent": "Master"}...],
    //  "parameters": {"musicVol": "Music"}, "snapshots": {"Default": {"Master": 0}}}
    // The master group always exists. The first snapshot listed is applied at once.
    // Null, with `error` filled, when the description is malformed.
    static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& description, std::string& error);

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
    // Lets this mixer's master feed a group of another mixer.
    void SetOutput(std::shared_ptr<AudioMixerGroup> group) { master()->SetParent(std::move(group)); }

    // The parent must exist; null (and nothing added) otherwise.
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name, const std::string& parentName);
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;

    bool ExposeParameter(const std::string& parameter, const std::string& groupName);
    // False when no such parameter is exposed.
    bool SetFloat(const std::string& parameter, float decibels);
    bool GetFloat(const std::string& parameter, float& decibels) const;

    std::shared_ptr<AudioMixerSnapshot> AddSnapshot(const std::string& name, std::map<std::string, float> groupDecibels);
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(const std::string& name) const;
    const std::vector<std::shared_ptr<AudioMixerSnapshot>>& snapshots() const { return snapshots_; }

    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    bool transitioning() const { return !blends_.empty(); }
    void Update(float unscaledDeltaTime);

private:
    explicit AudioMixer(std::string name);

    struct GroupBlend {
        std::shared_ptr<AudioMixerGroup> group;
        float from = 0.0f;
        float to = 0.0f;
    };
    void ApplyBlend(float progress);

    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>> parameters_;
    std::vector<std::shared_ptr<AudioMixerSnapshot>> snapshots_;
    std::vector<GroupBlend> blends_;
    float blendDuration_ = 0.0f;
    float blendElapsed_ = 0.0f;
};

}  // namespace Vantoro::Engine
