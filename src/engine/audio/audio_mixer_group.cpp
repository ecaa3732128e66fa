/*
 * Adds a group's two decibel parts before converting them, then recurses through its parents, so
 * the chain must not loop back on itself.
 */
#include "engine/audio/audio_mixer_group.h"

#include "engine/audio/decibels.h"

namespace Vantoro::Engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : name_(std::move(name)), parent_(std::move(parent)) {}

float AudioMixerGroup::EffectiveGain() const {
    const float own = Decibels::ToGain(snapshotDecibels_ + parameterDecibels_);
    return parent_ ? own * parent_->EffectiveGain() : own;
}

}  // namespace Vantoro::Engine
