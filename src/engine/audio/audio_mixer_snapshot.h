#pragma once
// A named mixer state: target levels (dB) for the groups it names. Groups it does not name keep
// whatever level they have when the snapshot is reached.
#include <map>
#include <memory>
#include <string>

namespace Vantoro::Engine {

class AudioMixer;

class AudioMixerSnapshot {
public:
    AudioMixerSnapshot(std::string name, std::map<std::string, float> groupDecibels, std::weak_ptr<AudioMixer> mixer);

    const std::string& name() const { return name_; }
    const std::map<std::string, float>& groupDecibels() const { return groupDecibels_; }
    // Blends the owning mixer to this state over `seconds` of unscaled time; nothing when the mixer is gone.
    void TransitionTo(float seconds) const;

private:
    std::string name_;
    std::map<std::string, float> groupDecibels_;
    std::weak_ptr<AudioMixer> mixer_;
};

}  // namespace Vantoro::Engine
