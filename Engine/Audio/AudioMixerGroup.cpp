/*
 * Computes gains afresh on every call, so a level changed anywhere up the chain shows in the next
 * result.
 */
#include "Engine/Audio/AudioMixerGroup.h"

#include "Engine/Audio/Decibels.h"

namespace Engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, float volumeDecibels)
    : name_(std::move(name)), parent_(std::move(parent)), volumeDecibels_(volumeDecibels) {}

float AudioMixerGroup::Gain() const { return Decibels::ToLinear(volumeDecibels_); }

float AudioMixerGroup::EffectiveGain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* group = this; group != nullptr; group = group->parent_.get()) {
        // Two groups at -20 dB give 0.1 x 0.1 = 0.01; one silent ancestor makes it 0.
        gain *= group->Gain();
    }
    return gain;
}

} // namespace Engine
