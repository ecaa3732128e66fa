#pragma once
// One bus of a mixer. Its level has two independent parts, both in decibels: the part snapshots
// blend, and the part exposed parameters set (the player's sliders), so a snapshot that mutes a
// bus never overwrites the player's volume choice. Levels multiply down the chain of parents.
#include <memory>
#include <string>

namespace Vantoro::Engine {

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent);

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    void SetParent(std::shared_ptr<AudioMixerGroup> parent) { parent_ = std::move(parent); }

    float snapshotDecibels() const { return snapshotDecibels_; }
    void SetSnapshotDecibels(float decibels) { snapshotDecibels_ = decibels; }
    float parameterDecibels() const { return parameterDecibels_; }
    void SetParameterDecibels(float decibels) { parameterDecibels_ = decibels; }

    // Linear gain of this group and every group it feeds into; 0 when any of them is silent.
    float EffectiveGain() const;

private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float snapshotDecibels_ = 0.0f;
    float parameterDecibels_ = 0.0f;
};

}  // namespace Vantoro::Engine
