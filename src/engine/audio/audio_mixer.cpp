/*
 * Builds a mixer's groups, by hand or from JSON, and moves their levels between snapshots over
 * time. Parameters resolve their group once, when exposed; snapshots keep names, which are looked
 * up when a transition starts. TransitionTo records a start and a target level per group, Update
 * advances the clock, and ApplyBlend writes the levels into the groups.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace Vantoro::Engine {

namespace {
constexpr const char* MASTER_GROUP = "Master";

template <typename T>
std::shared_ptr<T> FindNamed(const std::vector<std::shared_ptr<T>>& items, const std::string& name) {
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item->name() == name; });
    return it == items.end() ? nullptr : *it;
}
}  // namespace

// The master has no parent and goes in first, because master() returns the front of the list.
AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    groups_.push_back(std::make_shared<AudioMixerGroup>(MASTER_GROUP, nullptr));
}

// The constructor is private, so make_shared cannot reach it. The mixer has to be owned by a
// shared_ptr for AddSnapshot to get a usable weak_from_this().
std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& description, std::string& error) {
    try {
        auto mixer = Create(description.at("name").get<std::string>());
        for (const auto& group : description.value("groups", nlohmann::json::array())) {
            const auto name = group.at("name").get<std::string>();
            // AddGroup sees only the groups added so far, so a parent has to be listed before its
            // children. A name already in use is refused too.
            if (!mixer->AddGroup(name, group.value("parent", std::string(MASTER_GROUP)))) {
                error = "group " + name + " has an unknown parent";
                return nullptr;
            }
        }
        // Kept in a local because items() only refers to the object; looping over a temporary
        // would leave it dangling.
        const auto parameters = description.value("parameters", nlohmann::json::object());
        for (const auto& [parameter, group] : parameters.items()) {
            if (!mixer->ExposeParameter(parameter, group.get<std::string>())) {
                error = "parameter " + parameter + " names an unknown group";
                return nullptr;
            }
        }
        const auto snapshots = description.value("snapshots", nlohmann::json::object());
        for (const auto& [name, levels] : snapshots.items()) {
            auto decibels = levels.get<std::map<std::string, float>>();
            for (const auto& [group, level] : decibels)
                if (!mixer->FindGroup(group)) {
                    error = "snapshot " + name + " names an unknown group " + group;
                    return nullptr;
                }
            mixer->AddSnapshot(name, std::move(decibels));
        }
        // Zero seconds applies the levels before the mixer is returned, without waiting for an
        // Update.
        if (!mixer->snapshots().empty()) mixer->TransitionTo(*mixer->snapshots().front(), 0.0f);
        return mixer;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return nullptr;
    }
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name, const std::string& parentName) {
    auto parent = FindGroup(parentName);
    // Names have to stay unique, since FindGroup returns the first match and a second group of
    // that name could not be reached.
    if (!parent || FindGroup(name)) return nullptr;
    groups_.push_back(std::make_shared<AudioMixerGroup>(name, std::move(parent)));
    return groups_.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
    return FindNamed(groups_, name);
}

bool AudioMixer::ExposeParameter(const std::string& parameter, const std::string& groupName) {
    auto group = FindGroup(groupName);
    if (!group) return false;
    // Exposing a parameter again points it at the new group. Two parameters on one group share a
    // single level, so the last SetFloat wins.
    parameters_[parameter] = std::move(group);
    return true;
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    it->second->SetParameterDecibels(decibels);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    decibels = it->second->parameterDecibels();
    return true;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(const std::string& name,
                                                            std::map<std::string, float> groupDecibels) {
    // The snapshot gets only a weak pointer back, as the mixer already owns it and a strong one
    // would keep both alive forever.
    snapshots_.push_back(std::make_shared<AudioMixerSnapshot>(name, std::move(groupDecibels), weak_from_this()));
    return snapshots_.back();
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(const std::string& name) const {
    return FindNamed(snapshots_, name);
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    blends_.clear();
    // Each blend starts from the group's present level, so interrupting a transition causes no
    // jump. Groups that only the earlier transition named stop where they are.
    for (const auto& [groupName, decibels] : snapshot.groupDecibels())
        if (auto group = FindGroup(groupName))
            blends_.push_back({group, group->snapshotDecibels(), decibels});
    blendDuration_ = std::max(seconds, 0.0f);
    blendElapsed_ = 0.0f;
    if (blendDuration_ == 0.0f) Update(0.0f);
}

void AudioMixer::Update(float unscaledDeltaTime) {
    if (blends_.empty()) return;
    blendElapsed_ += unscaledDeltaTime;
    // A zero duration counts as finished, which also avoids dividing by zero. Otherwise 0.5 s into
    // a 2 s blend gives 0.25.
    const float progress = blendDuration_ > 0.0f ? std::min(blendElapsed_ / blendDuration_, 1.0f) : 1.0f;
    ApplyBlend(progress);
    if (progress >= 1.0f) blends_.clear();
}

void AudioMixer::ApplyBlend(float progress) {
    // The blend is linear in decibels, not in gain: halfway from 0 to -20 dB is -10 dB, a gain of
    // about 0.32.
    for (const auto& blend : blends_)
        blend.group->SetSnapshotDecibels(blend.from + (blend.to - blend.from) * progress);
}

}  // namespace Vantoro::Engine
